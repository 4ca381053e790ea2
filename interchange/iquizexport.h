#pragma once

class MainWindow;

// File > Export > iQuiz: the limitations question, then, 250 ms later on the event loop, the
// iQuiz folder (or one the user picks) and the export sheet on the window.
namespace IXPort::iQuiz {

void InitiateExport(MainWindow& window);
// The timer's action: opens the sheet on the window of the last InitiateExport, unless that
// window has closed meanwhile.
void InitiateExportPrime();

} // namespace IXPort::iQuiz
