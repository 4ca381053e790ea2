#include "docwindow/docwindowparts.h"

DocWindowParts StandInDocWindowParts()
{
    DocWindowParts parts;
    parts.print = [](MainWindow&, bool) {};
    parts.pageMargins = [](MainWindow&) { return false; };
    parts.makeQuiz = [](MainWindow&) {};
    parts.checkSpelling = [](MainWindow&) {};
    parts.exportiQuiz = [](MainWindow&) {};
    parts.exportBlackboard = [](MainWindow&) {};
    parts.exportGIFT = [](MainWindow&) {};
    return parts;
}
