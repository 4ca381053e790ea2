#include "tests/support/testdocumentwindow.h"

#include "app/app.h"
#include "app/documentframe.h"
#include "app/projectwindowname.h"

#include <QCloseEvent>

TestDocumentWindow::TestDocumentWindow()
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetDocumentFrame(this);
    resize(640, 377);
}

void TestDocumentWindow::SetWindowName(const QString& name)
{
    mName = name;
    setWindowTitle(name);
}

void TestDocumentWindow::SetProjectFolder(const QString& packageFolder, const QString& dataFile, const FolderState&)
{
    if (!packageFolder.isEmpty() || !dataFile.isEmpty())
        mInUse = true;
    const ProjectWindowName naming = NameForProject(packageFolder, dataFile);
    mProjectFolder = naming.projectFolder;
    SetWindowName(naming.name);
}

void TestDocumentWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    App().RemoveMainWindow(this);
}
