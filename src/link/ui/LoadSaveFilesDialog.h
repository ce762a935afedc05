#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>

#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;

// "Load and Save File(s)" (layout 102): the unit's listed names, the folder
// the files go to, "Save All" and "Include Model".
class LoadSaveFilesDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ListId = 1000;
    static constexpr int FolderId = 1001;
    static constexpr int BrowseId = 1084;
    static constexpr int SaveAllId = 1031;
    static constexpr int IncludeModelId = 1036;
    static constexpr int SaveId = 1005;

    LoadSaveFilesDialog(const QList<QByteArray> &names, const QString &folder, QWidget *owner);

    // Set by Save: every name with "Save All", else the selected ones, in the list's order.
    QList<QByteArray> ChosenNames() const { return Chosen; }
    QString Folder() const { return CurrentFolder; }
    bool IncludeModel() const;

    // The folder browser; returns "" when cancelled. Tests answer it.
    std::function<QString(QWidget *owner, const QString &start)> BrowseFolder;

private:
    void OnSaveAll(bool checked);
    void OnBrowse();
    void OnSave();

    QListWidget *Names;
    QLabel *FolderText;
    QCheckBox *SaveAll;
    QCheckBox *ModelBox;
    QString CurrentFolder;
    QList<QByteArray> Chosen;
};
