#pragma once
#include <QString>
#include <vector>

// Database files of this program's tables with one thing changed, as a start or a restore
// may meet them: made by hand, by another program, or by an older copy of this one.
struct SchemaVariant {
    QString name;
    QString cause;  // the difference the start names; empty when the file is to be used
};
const std::vector<SchemaVariant>& schemaVariants();
// Writes the variant's database file into folder, which must be empty, and returns its path.
QString makeSchemaVariant(const QString& folder, const QString& name);
