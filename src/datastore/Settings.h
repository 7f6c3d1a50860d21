#pragma once
#include <QString>

// The implementer's settings: where users report errors, the product's web page,
// and the cost of password hashing.
namespace Settings {
inline const QString SupportAddress = QStringLiteral("support@zentarofundlore.example");
// The main window's procedures name this second address in their error reports.
inline const QString RegisterSupportAddress = QStringLiteral("register@zentarofundlore.example");
inline const QString ProductWebPage = QStringLiteral("https://zentarofundlore.example/");
}  // namespace Settings
