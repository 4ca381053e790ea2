#pragma once

#include "foundation/filetype.h"

// The application's named file types, in five groups. Each accessor returns the same
// shared instance at every call; Initialize registers a group's types (start-up calls the
// five in the order below). All() lists a group's names, each followed by ";".

namespace VeltraneTypes {
void Initialize();
const FileType& VeltraneDoc();
const FileType& XMLFile();
const FileType& VeltraneProject();
QString All();
} // namespace VeltraneTypes

// The two data files of a web quiz; registered only, never referred to by name.
namespace VeltraneLiveTypes {
void Initialize();
} // namespace VeltraneLiveTypes

namespace MultimediaFileTypes {
void Initialize();
const FileType& ImageFileJPEG();
const FileType& SoundFile();
const FileType& FlashMovieFile();
const FileType& FlashInteractiveFile();
const FileType& ImageFileGIF();
const FileType& ImageFilePNG();
QString All();
} // namespace MultimediaFileTypes

namespace QuickTimeImageFormats {
void Initialize();
const FileType& ImageFileBMP();
const FileType& ImageFilePICT();
const FileType& ImageFileTarga();
const FileType& ImageFileTiff();
const FileType& ImageFilePhotoShop();
QString All();
} // namespace QuickTimeImageFormats

namespace OSXImageFormats {
void Initialize();
const FileType& ImageFilePDF();
QString All();
} // namespace OSXImageFormats
