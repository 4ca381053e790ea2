#pragma once

#include <QImage>
#include <QString>

#include <functional>

class QMimeData;
class QPainter;
class QUrl;

// Confirmations, PDF pictures and other calls into the desktop. The printer setup and the
// print dialog are in foundation/printersetup.h (foundation_widgets).
namespace Globals {

// Asks with the message and explanation; neither button is the default. Empty captions
// give "OK" and "Cancel". True unless the user pressed the cancel button.
bool ConfirmAction(const QString& message, const QString& explanation,
                   const QString& actionCaption, const QString& cancelCaption);
// Asks whether the existing file or folder may be replaced; false without asking for "".
bool WantToReplaceFolderItem(const QString& item);

// Painters drawing on a printer, so that drawing code can tell print from screen. A
// registration is counted: a painter registered twice stays registered until unregistered twice.
// Print jobs are begun and registered by RegisterNewPrinterGraphics (foundation/printersetup.h).
void RegisterPrinterGraphics(const QPainter* graphics);
bool IsPrinterGraphics(const QPainter* graphics);
// Removes one registration of the painter; nothing for nullptr or an unknown painter.
void UnRegisterPrinterGraphics(const QPainter* graphics);

// The first page of PDF data on the clipboard, in a drag, or in raw bytes, as a picture
// one pixel per point; a null image when there is no PDF or it cannot be read.
QImage GetPDFImageFromClipboard();
QImage GetPDFImageFromDragItem(const QMimeData* dragItem);
QImage GetPDFImageFromMacData(const QByteArray& data);

// Opens the address with the desktop's program for it (xdg-open, given the address as one
// argument, never a shell text): a page in the web browser, a mailto address in the mail
// program, a folder in the file manager. When the desktop cannot, at once or as xdg-open ends, a
// notice that leaves the keys where they are names the file or the address so that the user can
// open it by hand. Returns at once.
void OpenURL(const QUrl& url);
// While set, OpenURL hands addresses to opener instead (tests catch them); empty: xdg-open.
void SetURLOpenerForTesting(std::function<void(const QUrl&)> opener);
// Opens the file with the desktop's default application, as OpenURL.
void LaunchHack(const QString& item);

// Outlines the rectangle so that it covers exactly width x height pixels.
void DrawRectHack(QPainter& graphics, int x, int y, int width, int height);

} // namespace Globals
