#pragma once

#include <QString>

#include <optional>

// A reference to an existing file or folder (the stand-in of the Mac's FSRef): its
// absolute path, links not resolved.
class FSRef
{
public:
    // Of the item; "" stands for the application's own folder.
    // Throws MacOSException("FSMakeFSRefUnicode", -43) when the item does not exist.
    explicit FSRef(const QString& item);

    QString Path() const { return mPath; }
    // Whether the item still exists.
    bool IsValid() const;
    QString Name() const;
    bool Equals(const FSRef* other) const;
    // The containing folder; nothing for the root or when it no longer exists.
    std::optional<FSRef> Parent() const;
    // The item's path, or "" when it no longer exists.
    QString ToFolderItem() const;

private:
    QString mPath;
};

// Mac result codes the stand-ins report.
inline constexpr int kFnfErr = -43;
inline constexpr int kDirNFErr = -120;
