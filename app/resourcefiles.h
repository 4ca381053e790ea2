#pragma once
// Interim: replaced by the resource accessors.
#include <QImage>
const QImage& MovieCameraImage();
const QImage& MovieCameraMask();
const QImage& MouseImage();
const QImage& MouseMask();
QImage ComposeMaskedImage(const QImage& image, const QImage& mask);
void RegisterPhoneticDictSource();
