/*
 * Gives the three exports empty bodies; the caller must set the remaining entries before they are
 * called.
 */
#include "docwindow/docwindowparts.h"

DocWindowParts StandInDocWindowParts()
{
    DocWindowParts parts;
    parts.exportiQuiz = [](MainWindow&) {};
    parts.exportBlackboard = [](MainWindow&) {};
    parts.exportGIFT = [](MainWindow&) {};
    return parts;
}
