#pragma once

#include "foundation/filefailure.h"
#include "foundation/folderitemextensions.h"
#include "foundation/folderstate.h"

#include <QString>

#include <functional>
#include <vector>

// The ways a save replaces a folder, each from the folder "src" in the test's folder: Save over
// the package p.vtdp (refused where another program changed it), Save As onto q.vtdp, and the
// web quiz's replace of "web".
struct SaveKind
{
    const char* name;
    std::function<bool(FileFailure&)> run;
    QString at; // the name it saves at
};

inline std::vector<SaveKind> SaveKinds(const QString& folder)
{
    namespace FX = FolderItemExtensions;
    const auto in = [folder](const char* name) -> QString { return folder + u'/' + QString::fromLatin1(name); };
    return {
        {"Save",
         [in](FileFailure& failure) {
             FX::ExpectedDestination expected;
             expected.state = FolderState::Of(in("p.vtdp"));
             return FX::MoveFolderItemTo(in("src"), in("p.vtdp"), &failure, &expected) && !expected.changed;
         },
         QStringLiteral("p.vtdp")},
        {"Save As", [in](FileFailure& failure) { return FX::MoveFolderItemTo(in("src"), in("q.vtdp"), &failure); },
         QStringLiteral("q.vtdp")},
        {"web quiz", [in](FileFailure& failure) { return FX::CopyFolderItemTo(in("src"), in("web"), 0, &failure); },
         QStringLiteral("web")},
    };
}
