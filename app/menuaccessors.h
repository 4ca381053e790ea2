#pragma once

class QAction;
class QMenu;

// Items of the menu bar reached by name from outside the windows. Each call looks the
// item up again; a name the bar lacks throws NilObjectException.
QAction* WindowMinimize();
QAction* WindowZoom();
QAction* FileNewQuizBasedOn();
QAction* FileImport();
QMenu* WindowMenu();
QAction* FileOpenRecent();
QAction* NavigateFirst();
QAction* NavigatePrevious();
QAction* NavigateNext();
QAction* NavigateLast();
QAction* FormatShowFonts();
QAction* FormatBold();
QAction* FormatItalic();
QAction* FormatUnderline();
QAction* FormatBigger();
QAction* FormatSmaller();
QAction* ConvertToMultipleChoice();
QAction* ConvertToFillInBlank();
QAction* ConvertToShortAnswer();
QAction* ConvertToTrueFalse();
QAction* ConvertToCloze();
QAction* ConvertToEssay();
QAction* ConvertToTitleText();
QAction* EditToggleCorrectAnswer();
QAction* FileQuit();
// Any item by name: the same lookup.
QAction* MenuItemNamed(const char* name);
