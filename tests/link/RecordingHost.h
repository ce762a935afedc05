#pragma once

#include "link/LinkHost.h"
#include "link/LinkStopFlag.h"

#include <QCoreApplication>
#include <QStringList>

#include <functional>

// The link's host in tests: keeps every status line, reason and message as
// the user would have seen them, and stands in for the user, who presses
// Cancel when `CancelWhen` says so and reads a held status at once.
class RecordingHost : public LinkHost
{
public:
    void OpenStatus(bool topmost) override
    {
        Open = true;
        Topmost = topmost;
    }
    void ShowStatus(const QString &text) override { Statuses.append(text); }
    void ShowStatusDetail(const QString &text) override
    {
        if (!text.isEmpty())
            Details.append(text);
    }
    void CloseStatus() override { Open = false; }
    void ShowMessage(MessageKind kind, const QString &text) override { Messages.append({kind, text}); }
    void PumpMessages() override
    {
        QCoreApplication::processEvents();
        if (OnPump)
            OnPump();
        if (!Statuses.isEmpty() && CancelWhen(Statuses.last()))
            LinkStopFlag = 1;
    }

    // A status held until read (a failure, a unit configured): recorded,
    // then the user reads it and presses the button at once, unless
    // `HoldUntilCancel` says to wait for CancelWhen.
    void HoldStatus() override
    {
        Held.append(Statuses.isEmpty() ? QString() : Statuses.last());
        if (HoldUntilCancel)
            LinkHost::HoldStatus();
    }

    // When the user presses Cancel while an operation runs: never, unless
    // a test says so (failures end an operation by themselves).
    std::function<bool(const QString &)> CancelWhen = [](const QString &) { return false; };
    std::function<void()> OnPump;

    // The user's answers to the handheld commands' questions; each question
    // asked is recorded in Questions.
    ExistsChoice AskFileExists(QByteArray &name) override
    {
        Questions.append(QStringLiteral("exists ") + QString::fromLatin1(name));
        if (RenameTo.isEmpty())
            return Exists;
        name = RenameTo;
        return ExistsChoice::Rename;
    }
    bool Confirm(const QString &text) override
    {
        Questions.append(text);
        return ConfirmAnswer;
    }
    bool ChooseFilesToSave(QList<QByteArray> &names, QString &folder, bool &includeModel) override
    {
        Questions.append(QStringLiteral("save"));
        Offered = names;
        if (!SaveChoice)
            return false;
        names = Chosen.isEmpty() ? names : Chosen;
        folder = SaveFolder.isEmpty() ? folder : SaveFolder;
        includeModel = IncludeModel;
        return true;
    }
    bool ChooseFilesToErase(QList<QByteArray> &names) override
    {
        Questions.append(QStringLiteral("erase"));
        Offered = names;
        names = Chosen;
        return !Chosen.isEmpty();
    }
    bool ChooseConfigFile(QString &path, QByteArray &configId) override
    {
        Questions.append(QStringLiteral("config ") + QString::fromLatin1(configId));
        if (ConfigChoices.isEmpty())
            return false;
        const auto [file, id] = ConfigChoices.takeFirst();
        path = file;
        configId = id;
        return true;
    }

    ExistsChoice Exists = ExistsChoice::Skip;
    QByteArray RenameTo;
    bool ConfirmAnswer = false;
    bool SaveChoice = true;
    bool IncludeModel = false;
    QString SaveFolder;
    QList<QByteArray> Chosen;
    QList<std::pair<QString, QByteArray>> ConfigChoices;
    QList<QByteArray> Offered;
    QStringList Questions;

    struct Message
    {
        MessageKind Kind;
        QString Text;
    };
    QStringList Statuses;
    QStringList Details; // the reasons shown under the status lines
    QStringList Held;    // the statuses held until read
    bool HoldUntilCancel = false;
    QList<Message> Messages;
    bool Open = false;
    bool Topmost = false;
};
