/*
 * Reads each declared field out of the record through the member pointer its declaration holds,
 * and writes int, bool or text as a string.
 */
#include "ParameterFields.h"

#include "parameters/ParameterDeclarations.h"

QStringList ParameterFields(const PasswordParameters& parameters) {
    using P = PasswordParameters;
    QStringList fields;
    for (const ParameterDeclaration& declaration : ParameterDeclarations()) {
        QString value;
        if (const auto* number = std::get_if<int P::*>(&declaration.Field)) {
            // number points to a member pointer: *number yields it, and .* then reads that field.
            value = QString::number(parameters.**number);
        } else if (const auto* flag = std::get_if<bool P::*>(&declaration.Field)) {
            value = parameters.**flag ? QStringLiteral("1") : QStringLiteral("0");
        } else {
            value = parameters.*std::get<QString P::*>(declaration.Field);
        }
        fields.append(QLatin1String(declaration.Key) + QLatin1Char('=') + value);
    }
    return fields;
}
