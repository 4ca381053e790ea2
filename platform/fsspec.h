#pragma once

#include <QString>

class FSRef;

// Names a file or folder by its parent folder and its name (the stand-in of the Mac's
// FSSpec); the item itself need not exist, its parent folder must.
class FSSpec
{
public:
    // Of the item ("" stands for the application's own folder). Throws MacOSException
    // ("FSMakeFSSpec", -120) when the item is missing and so is its parent folder.
    explicit FSSpec(const QString& item);
    explicit FSSpec(const FSRef& ref);

    QString Name() const { return mName; }
    QString ParentPath() const { return mParentPath; }
    QString Path() const;
    // The item's path; "" when its parent folder no longer exists.
    QString ToFolderItem() const;

private:
    QString mParentPath;
    QString mName;
};
