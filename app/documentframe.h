#pragma once

class QWidget;

// Windows with the document frame (document windows and results windows) are the ones
// the Window menu lists and that count as the front document.
void SetDocumentFrame(QWidget* window);
bool HasDocumentFrame(const QWidget* window);
