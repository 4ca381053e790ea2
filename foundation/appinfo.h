#pragma once

#include <QString>

// Fixed facts about the product, shared by titles, documents and the internal-error text.
namespace AppInfo {

inline QString ProductName() { return QStringLiteral("Veltrane"); }
inline QString Version() { return QStringLiteral("2.5.14"); }
inline QString SupportEmail() { return QStringLiteral("support@veltrane.example"); }
// The platform's line end inside texts the application builds.
inline QString EndOfLine() { return QStringLiteral("\n"); }

} // namespace AppInfo
