#include "interchange/iquizexport.h"

#include "interchange/exportengine.h"
#include "interchange/iquizexportwindow.h"
#include "interchange/iquizfolder.h"
#include "interchange/iquizsettings.h"

#include "docwindow/mainwindow.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace IXPort::iQuiz {

namespace {

// The sheet opens after the menu command has returned; the window travels to the timer here.
// A window closed before the timer fires leaves this null and gets no sheet.
QPointer<MainWindow> gFocusHackMainWindow;
QPointer<QTimer> gFocusHackTimer;

} // namespace

void InitiateExport(MainWindow& window)
{
    if (!IsUserOKWithLimitations(&window, u"iQuiz"_s, iQuizLimitations()))
        return;
    gFocusHackMainWindow = &window;
    if (!gFocusHackTimer) {
        gFocusHackTimer = new QTimer(QCoreApplication::instance());
        gFocusHackTimer->setSingleShot(true);
        gFocusHackTimer->setInterval(250);
        QObject::connect(gFocusHackTimer, &QTimer::timeout, [] { InitiateExportPrime(); });
    }
    gFocusHackTimer->start();
}

void InitiateExportPrime()
{
    if (!gFocusHackMainWindow)
        return;
    QString folder = GetiQuizFolder(false);
    if (folder.isEmpty() && !AskUserWhereToSave(folder))
        return;
    // The folder question is modal, but the window may still have gone with it.
    if (!gFocusHackMainWindow)
        return;
    (new iQuizExportWindow(*gFocusHackMainWindow, folder))->ShowWithin();
}

} // namespace IXPort::iQuiz
