/*
 * Turns the result of an import, or a failed write of a template file, into one sentence for the
 * user. A switch picks the text by outcome, and arg() fills in counts, field names or reasons. For
 * a faulty list element the message is nested: elementProblem() words the fault, and
 * structureImportMessage() puts it behind the element's number.
 */
#include "ui/setup/views/SetupMessages.h"

#include "ui/i18n/TextLookup.h"

namespace {
// A hand-made file may hold anything as a type: enough of it to recognise, not a screenful.
constexpr int kShownTypeLength = 40;

// The field's name is part of the lookup key: a field "x" is looked up as "importField.x", so
// renaming a field also changes which text is found.
QString fieldName(const TextLookup& texts, const QString& field) {
    return texts.text(u"setup", QStringLiteral("importField.") + field);
}

QString elementProblem(const TextLookup& texts, const LevelElementFault& fault) {
    using Problem = LevelElementFault::Problem;
    const QString field = fieldName(texts, fault.field);
    switch (fault.problem) {
        case Problem::NotAnObject:
            return texts.text(u"setup.importError.notObject");
        case Problem::Missing:
            return texts.text(u"setup.importError.missing").arg(field);
        case Problem::NotText:
            return texts.text(u"setup.importError.notText").arg(field);
        case Problem::UnknownType: {
            QString shown = fault.value;
            // Exactly 40 characters are shown whole; 41 become the first 40 and an ellipsis.
            if (shown.size() > kShownTypeLength) {
                shown = shown.left(kShownTypeLength) + QChar(0x2026);
            }
            return texts.text(u"setup.importError.unknownType").arg(shown);
        }
        case Problem::NotANumber:
            return texts.text(u"setup.importError.notNumber").arg(field);
        case Problem::Negative:
            return texts.text(u"setup.importError.negative").arg(field);
        case Problem::NotPositive:
            return texts.text(u"setup.importError.notPositive").arg(field);
    }
    // Reached only by a value outside the cases above; without a default label, compilers can warn
    // when a new problem has no case.
    return {};
}

// Appended to the import failures only; a successful import and a template file failure go without
// it.
QString withUnchanged(const TextLookup& texts, const QString& sentence) {
    return sentence + QLatin1Char(' ') + texts.text(u"setup.importError.unchanged");
}
}  // namespace

QString structureImportMessage(const TextLookup& texts, const StructureImport& result) {
    using Outcome = StructureImport::Outcome;
    switch (result.outcome) {
        case Outcome::Levels:
            return texts.text(u"setup.importDone").arg(result.levels.size());
        case Outcome::InvalidJson:
            return withUnchanged(texts, texts.text(u"setup.importError.notJson"));
        case Outcome::NotAList:
            return withUnchanged(texts, texts.text(u"setup.importError.notList"));
        case Outcome::EmptyList:
            return withUnchanged(texts, texts.text(u"setup.importError.emptyList"));
        case Outcome::InvalidStructure:
            // The two-argument arg() fills both places in one pass, so a "%1" or "%2" inside text
            // quoted from the file stays as it is. That overload takes strings, hence
            // QString::number().
            return withUnchanged(
                texts, texts.text(u"setup.importError.element")
                           .arg(QString::number(result.elementNumber), elementProblem(texts, result.fault)));
    }
    return {};
}

QString structureUnreadableMessage(const TextLookup& texts, const QString& error) {
    return withUnchanged(texts, texts.text(u"setup.importError.unreadable").arg(error));
}

QString templateFileFailureMessage(const TextLookup& texts, const TemplateFileFailure& failure) {
    QString reason;
    switch (failure.reason) {
        case TemplateFileFailure::Reason::TooLarge:
            reason = texts.text(u"setup.templateError.tooLarge");
            break;
        case TemplateFileFailure::Reason::InvalidName:
            reason = texts.text(u"setup.templateError.invalidName");
            break;
        case TemplateFileFailure::Reason::Other:
            // The host's own wording is passed on untranslated.
            reason = failure.hostError;
            break;
    }
    // Filled in one pass as well, so a template name containing "%2" is not mistaken for the place
    // of the reason.
    return texts.text(u"setup.templateError.notSaved").arg(failure.templateName, reason);
}
