/*
 * Fills two factory slots of the shell's parts: one makes the media viewer, the other runs the
 * folder item browser and returns its result.
 */
#include "media/mediawindows.h"

#include "app/appparts.h"
#include "app/resourcefiles.h"
#include "foundation/filetypes.h"
#include "media/folderitembrowser.h"
#include "media/multimediaviewer.h"

using namespace Qt::StringLiterals;

void AddMediaWindows(AppParts& parts)
{
    // The viewer is made without a parent widget, so the caller receives the only pointer to it.
    parts.makeMultimediaViewer = [] { return new MultimediaViewer; };
    // Shift+Open: packages, single-file documents and the data file inside a package.
    parts.askUserForFolderItem = [](const QString& startFolder) {
        // The browser lives for one call, so its types and names are registered anew each time.
        FolderItemBrowser browser;
        browser.AddRegisteredFileType(VeltraneTypes::VeltraneProject(), vtd_image());
        browser.AddRegisteredFileType(VeltraneTypes::VeltraneDoc(), vtd_image());
        browser.AddRegisteredFileName(u"quiz.xml"_s);
        browser.AddRegisteredFileName(u"quiz.vtd"_s);
        return browser.AskUserForFolderItem(startFolder);
    };
}
