#include "app/resourcefiles.h"
const QImage& MovieCameraImage() { static QImage i; return i; }
const QImage& MovieCameraMask() { static QImage i; return i; }
const QImage& MouseImage() { static QImage i; return i; }
const QImage& MouseMask() { static QImage i; return i; }
QImage ComposeMaskedImage(const QImage& image, const QImage&) { return image; }
void RegisterPhoneticDictSource() {}
