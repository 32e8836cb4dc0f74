#include "vcl/Texts.h"

namespace vcl::texts {

namespace {

std::string Quoted(const std::string &text) {
    return "'" + text + "'";
}

} // namespace

std::string DescriptionFault(int line, const std::string &problem) {
    return (line > 0 ? "Fensterbeschreibung, Zeile " + std::to_string(line)
                     : std::string("Fensterbeschreibung"))
        + ": " + problem;
}

std::string Expected(char c) {
    return Quoted(std::string(1, c)) + " wurde erwartet";
}

std::string NoEnd(const std::string &object) {
    return "Objekt " + object + " hat kein 'end'";
}

std::string TakesANumber(const std::string &property) {
    return property + " nimmt eine Zahl";
}

std::string TakesAText(const std::string &property) {
    return property + " nimmt einen Text in Anf\xc3\xbchrungszeichen";
}

std::string TakesAName(const std::string &property) {
    return property + " nimmt einen Namen";
}

std::string TakesASet(const std::string &property) {
    return property + " nimmt eine Menge wie []";
}

std::string NoDescription(const std::string &resource) {
    return "das Programm enth\xc3\xa4lt keine Fensterbeschreibung " + resource;
}

std::string WrongWindowClass(const std::string &className, const std::string &described) {
    return "das Fenster ist ein " + className + ", kein " + described;
}

std::string NoProperty(const std::string &className, const std::string &property) {
    return className + " hat keine Eigenschaft " + Quoted(property);
}

std::string NoHandler(const std::string &className, const std::string &handler) {
    return className + " hat keine Ereignisbehandlung " + Quoted(handler);
}

std::string UnknownClass(const std::string &className) {
    return "unbekannte Klasse " + Quoted(className);
}

std::string HoldsNoObjects(const std::string &className) {
    return "ein " + className + " enth\xc3\xa4lt keine Objekte";
}

std::string NoMember(const std::string &className, const std::string &member) {
    return className + " hat kein Element " + Quoted(member);
}

std::string MemberOfAnotherClass(
    const std::string &member, const std::string &className, const std::string &described) {
    return "das Element " + Quoted(member) + " von " + className + " ist kein " + described;
}

std::string MemberLeftOut(const std::string &className, const std::string &member) {
    return "die Beschreibung gibt dem Element " + Quoted(member) + " von " + className
        + " kein Objekt";
}

std::string UnknownColour(const std::string &colour) {
    return "unbekannte Farbe " + Quoted(colour);
}

std::string UnknownFontStyle(const std::string &style) {
    return "unbekannter Schriftstil " + Quoted(style);
}

} // namespace vcl::texts
