#pragma once

#include "link/LinkHost.h"
#include "link/LinkStopFlag.h"

#include <QCoreApplication>
#include <QStringList>

#include <functional>

// The link's host in tests: keeps every status line and message as the user
// would have seen them, and stands in for the user, who presses Cancel when
// `CancelWhen` says so (by default once a failure is held on screen).
class RecordingHost : public LinkHost
{
public:
    void OpenStatus(bool topmost) override
    {
        Open = true;
        Topmost = topmost;
    }
    void ShowStatus(const QString &text) override { Statuses.append(text); }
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

    std::function<bool(const QString &)> CancelWhen = [](const QString &status) {
        return status == QLatin1String("No Handheld Connected.") || status == QLatin1String("Initialize Failed.")
            || status == QLatin1String("Port Disconnected.");
    };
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
    QList<Message> Messages;
    bool Open = false;
    bool Topmost = false;
};
