/*
 * Fills two hooks with factories for the publishing windows, so that the code calling them need
 * not know the window classes.
 */
#include "publish/publishwindows.h"

#include "app/apphooks.h"
#include "docwindow/docwindowhooks.h"
#include "docwindow/mainwindow.h"
#include "publish/emaildecrypt.h"
#include "publish/makequizdialog.h"

using namespace Qt::StringLiterals;

void RegisterPublishWindows()
{
    DocHooks().makeQuiz = [](MainWindow& window) { (new MakeQuizDialog(window, u"Make"_s))->ShowWithin(); };
    Hooks().makeEmailDecrypt = [] { return new EmailDecrypt; };
}
