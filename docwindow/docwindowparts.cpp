#include "docwindow/docwindowparts.h"

DocWindowParts StandInDocWindowParts()
{
    DocWindowParts parts;
    parts.checkSpelling = [](MainWindow&) {};
    return parts;
}
