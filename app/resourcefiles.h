#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

struct FileFailure;

// The files installed with the application in its resources folder: the folder "Resources"
// in the parent of the running executable's folder (<prefix>/bin/veltrane reads
// <prefix>/Resources). Each file has an accessor named after it that reads the file when first
// asked and keeps what it read for the rest of the run; callers share that value and never
// change it. A file that is missing is answered empty; the page templates, which a web quiz
// cannot do without, also tell why they could not be read.

// The resources folder, or "" when there is none.
QString ResourcesFolder();
// The resources folder of an executable lying in executableFolder, or "" when that folder
// has none.
QString ResourcesFolderBeside(const QString& executableFolder);

// For tests: make every accessor look in folder, and forget everything read so far (the
// pictures handed out stay the same objects, now null).
void SetResourcesFolderForTesting(const QString& folder);
// For tests: back to the folder beside the executable, again forgetting what was read.
void ResetResourcesFolderForTesting();

// Text resources: the file's bytes exactly as stored. The file is read on the first call
// only; missing or unreadable then, the answer is "" for the rest of the run.
QByteArray vt_liveSWF();
QByteArray vt_flv_skinSWF();
QByteArray template_indexHTML();
QByteArray template_localizationXML();
// As above; a template that could not be read (the resources folder not found, the file missing or
// unreadable) is recorded in failure as a file that could not be read, naming it.
QByteArray template_indexHTML(FileFailure& failure);
QByteArray template_localizationXML(FileFailure& failure);

// Makes the built-in spelling engine read "PhoneticDict.txt" of the resources folder, as a
// text resource decoded from UTF-8 (its line ends as stored).
void RegisterPhoneticDictSource();

// Picture resources, read by their content whatever the file names' extensions say. While a
// file cannot be read the answer is a null image and the next call looks again; once read,
// every call answers the same object. Pictures marked "masked" are drawn through their mask
// with MaskedImage() (maskedimage.h); in a mask black shows the picture and white hides it.
const QImage& veltrane_bigg();
// White pixels made transparent (ARGB32) once, when read.
const QImage& Brindlewick();
const QImage& InformationIcon();
const QImage& QuestionIcon();
const QImage& dividerWidget_image();  // masked
const QImage& dividerWidget_mask();
// White pixels made transparent (ARGB32) once, when read.
const QImage& advanced16();
const QImage& Painting();
const QImage& PaintingWashedOut();
const QImage& StillCameraImage();     // masked, 12 x 12
const QImage& StillCameraMask();
const QImage& MusicNoteImage();       // masked, 12 x 12
const QImage& MusicNoteMask();
const QImage& MovieCameraImage();     // masked, 12 x 12
const QImage& MovieCameraMask();
const QImage& MouseImage();           // masked, 12 x 12
const QImage& MouseMask();
const QImage& left_arrow();
const QImage& left_arrow_over();
const QImage& left_arrow_down();
const QImage& left_arrow_disabled();
const QImage& right_arrow();
const QImage& right_arrow_over();
const QImage& right_arrow_down();
const QImage& right_arrow_disabled();
const QImage& up_arrow();
const QImage& up_arrow_over();
const QImage& up_arrow_down();
const QImage& up_arrow_disabled();
const QImage& favs_heart();
const QImage& favs_heart_over();
const QImage& favs_heart_down();
const QImage& favs_heart_disabled();
const QImage& mac_folder_image();     // masked
const QImage& mac_folder_mask();
const QImage& file_image();           // masked
const QImage& file_mask();
const QImage& vtd_image();            // masked with file_mask()
const QImage& ordered_image();        // masked
const QImage& ordered_mask();
const QImage& randomAC_image();       // masked
const QImage& randomAC_mask();
