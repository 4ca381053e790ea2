#include "foundation/filetypes.h"

using namespace Qt::StringLiterals;

namespace {

void RegisterAll(std::initializer_list<const FileType*> types)
{
    for (const FileType* type : types)
        type->ToString();
}

} // namespace

namespace VeltraneTypes {
const FileType& VeltraneDoc()
{
    static const FileType pVeltraneDoc{u"Veltrane Document"_s, u"vtd"_s, u"TEXT"_s, u"VtRn"_s};
    return pVeltraneDoc;
}
const FileType& XMLFile()
{
    static const FileType pXMLFile{u"XML File"_s, u"xml"_s, u"TEXT"_s, u"????"_s};
    return pXMLFile;
}
const FileType& VeltraneProject()
{
    static const FileType pVeltraneProject{u"Veltrane Project"_s, u"vtdp"_s, u"fold"_s, u"VtRn"_s};
    return pVeltraneProject;
}
QString All()
{
    return u"Veltrane Document;XML File;Veltrane Project;"_s;
}
void Initialize()
{
    RegisterAll({&VeltraneDoc(), &XMLFile(), &VeltraneProject()});
}
} // namespace VeltraneTypes

namespace VeltraneLiveTypes {
void Initialize()
{
    static const FileType pTextFile{u"Text File"_s, u"txt"_s, u"TEXT"_s, u"????"_s};
    static const FileType pEncryptedTextFile{u"Encrypted Text File"_s, u"xbw"_s, u"TEXT"_s, u"????"_s};
    RegisterAll({&pTextFile, &pEncryptedTextFile});
}
} // namespace VeltraneLiveTypes

namespace MultimediaFileTypes {
const FileType& ImageFileJPEG()
{
    static const FileType pImageFileJPEG{u"Image File JPEG"_s, u".jpg;.jpeg"_s, u"JPEG"_s, QString()};
    return pImageFileJPEG;
}
const FileType& SoundFile()
{
    static const FileType pSoundFile{u"Sound File"_s, u".mp3"_s, u"Mp3"_s, QString()};
    return pSoundFile;
}
const FileType& FlashMovieFile()
{
    static const FileType pFlashMovieFile{u"Flash Movie File"_s, u".flv"_s, u"MFLV"_s, QString()};
    return pFlashMovieFile;
}
const FileType& FlashInteractiveFile()
{
    static const FileType pFlashInteractiveFile{u"Flash Interactive File"_s, u".swf"_s, u"SWFL"_s, u"SWF2"_s};
    return pFlashInteractiveFile;
}
const FileType& ImageFileGIF()
{
    static const FileType pImageFileGIF{u"Image File GIF"_s, u".gif"_s, u"GIFf"_s, QString()};
    return pImageFileGIF;
}
const FileType& ImageFilePNG()
{
    static const FileType pImageFilePNG{u"Image File PNG"_s, u".png"_s, u"PNGf"_s, QString()};
    return pImageFilePNG;
}
QString All()
{
    return u"Image File JPEG;Sound File;Flash Movie File;Flash Interactive File;Image File GIF;Image File PNG;"_s;
}
void Initialize()
{
    RegisterAll({&ImageFileJPEG(), &SoundFile(), &FlashMovieFile(), &FlashInteractiveFile(),
                 &ImageFileGIF(), &ImageFilePNG()});
}
} // namespace MultimediaFileTypes

namespace QuickTimeImageFormats {
const FileType& ImageFileBMP()
{
    static const FileType pImageFileBMP{u"Image File BMP"_s, u".bmp"_s, u"BMPf"_s, QString()};
    return pImageFileBMP;
}
const FileType& ImageFilePICT()
{
    static const FileType pImageFilePICT{u"Image File PICT"_s, u".pict;.pic;.pct"_s, u"PICT"_s, QString()};
    return pImageFilePICT;
}
const FileType& ImageFileTarga()
{
    static const FileType pImageFileTarga{u"Image File Targa"_s, u".targa;.tga"_s, u"TPIC"_s, QString()};
    return pImageFileTarga;
}
const FileType& ImageFileTiff()
{
    static const FileType pImageFileTiff{u"Image File Tiff"_s, u".tif;.tiff"_s, u"TIFF"_s, QString()};
    return pImageFileTiff;
}
const FileType& ImageFilePhotoShop()
{
    static const FileType pImageFilePhotoShop{u"Image File PhotoShop"_s, u".psd"_s, u"8BPS"_s, QString()};
    return pImageFilePhotoShop;
}
QString All()
{
    return u"Image File BMP;Image File PICT;Image File Targa;Image File Tiff;Image File PhotoShop;"_s;
}
void Initialize()
{
    RegisterAll({&ImageFileBMP(), &ImageFilePICT(), &ImageFileTarga(), &ImageFileTiff(),
                 &ImageFilePhotoShop()});
}
} // namespace QuickTimeImageFormats

namespace OSXImageFormats {
const FileType& ImageFilePDF()
{
    static const FileType pImageFilePDF{u"Image File PDF"_s, u".pdf"_s, u"PDF "_s, QString()};
    return pImageFilePDF;
}
QString All()
{
    return u"Image File PDF;"_s;
}
void Initialize()
{
    RegisterAll({&ImageFilePDF()});
}
} // namespace OSXImageFormats
