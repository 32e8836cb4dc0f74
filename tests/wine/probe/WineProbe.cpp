// What the whole-program tests ask Windows about a running program, from another process as an
// accessibility tool would: its windows and controls, their texts, the error box, the fonts the
// system has, a program file's resources; and what keeps a run's desktop in use. Each verb is a
// row of the table below, which its usage text is made from; a wrong command line prints that.
// Exit status: 0, 1 when what was asked for is not there, 2 for a wrong command line.

// The other system headers need the system's first.
// clang-format off
#include <windows.h>
#include <shellapi.h>
#include <fcntl.h>
#include <io.h>
// clang-format on

#include "tests/wine/probe/Probe.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A verb's arguments, those after its name.
class Arguments {
public:
    explicit Arguments(std::vector<std::string> given)
        : given_(std::move(given)) { }

    const char *Text(std::size_t i) const { return given_[i].c_str(); }
    std::wstring Wide(std::size_t i) const { return probe::Wide(Text(i)); }
    int Number(std::size_t i) const { return std::atoi(Text(i)); }
    // The figures of a place (L T W H) from there on; none where none were given.
    std::vector<long> Place(std::size_t from) const {
        std::vector<long> place;
        for (std::size_t i = from; i < given_.size() && place.size() < 4; ++i) {
            place.push_back(std::atol(Text(i)));
        }
        return place;
    }

private:
    std::vector<std::string> given_;
};

struct Verb {
    const char *name;
    const char *arguments; // those in brackets come all together or not at all
    const char *does; // a line break goes on in the usage text's indent
    int (*run)(const Arguments &);
};

const Verb kVerbs[] = {
    // Windows.
    {"wait", "CAPTION SECONDS", "waits for a shown top-level window captioned so",
        [](const Arguments &a) {
            return probe::WaitFor(a.Wide(0), std::atof(a.Text(1)), true) ? 0 : 1;
        }},
    {"gone", "CAPTION SECONDS", "waits until no shown window is captioned so",
        [](const Arguments &a) {
            return probe::WaitFor(a.Wide(0), std::atof(a.Text(1)), false) ? 0 : 1;
        }},
    {"window", "CAPTION",
        "outer, client, state, foreground; then each control: class, place in the client\n"
        "area, text (\"control CLASS L T W H TEXT\")",
        [](const Arguments &a) { return probe::Window(a.Wide(0)); }},
    {"box", "TITLE", "the message box: text, icon, buttons (place on screen)",
        [](const Arguments &a) { return probe::Box(a.Wide(0)); }},
    {"close", "CAPTION", "closes the window as its close button would",
        [](const Arguments &a) { return probe::Close(a.Wide(0)); }},
    {"post-close", "CAPTION", "posts it WM_CLOSE, as another program or the system may",
        [](const Arguments &a) { return probe::PostClose(a.Wide(0)); }},
    {"send-close", "CAPTION", "sends it WM_CLOSE and waits for the answer, as some do",
        [](const Arguments &a) { return probe::SendClose(a.Wide(0)); }},
    {"set-text", "CAPTION L T W H TEXT",
        "sets the text of the control at that place, as a tool may",
        [](const Arguments &a) { return probe::SetText(a.Wide(0), a.Place(1), a.Wide(5)); }},
    {"ok", "TITLE", "presses the message box's OK",
        [](const Arguments &a) { return probe::PressOk(a.Wide(0)); }},
    {"awareness", "CAPTION",
        "the pixels-per-inch awareness the system gives the window (\"unaware\", \"system\",\n"
        "\"per-monitor\", \"unknown\")",
        [](const Arguments &a) { return probe::Awareness(a.Wide(0)); }},
    {"font", "FACE PIXELS", "the face the system gives for that name, and its pitch",
        [](const Arguments &a) { return probe::Font(a.Wide(0), a.Number(1)); }},
    // Accessibility.
    {"accessible", "CAPTION [L T W H]",
        "what a screen reader reads of the window's client area, or of the control at that\n"
        "place in it: name, description, role (the system's role text), value, default action",
        [](const Arguments &a) { return probe::Accessible(a.Wide(0), a.Place(1), false); }},
    {"act", "CAPTION L T W H", "does that control's default action, as a screen reader",
        [](const Arguments &a) { return probe::Accessible(a.Wide(0), a.Place(1), true); }},
    // Program files.
    {"resource", "FILE TYPE NAME", "the bytes of a resource of a program file, to stdout",
        [](const Arguments &a) { return probe::Resource(a.Text(0), a.Text(1), a.Text(2)); }},
    {"icons", "FILE NAME", "the images of an icon resource",
        [](const Arguments &a) { return probe::Icons(a.Text(0), a.Text(1)); }},
    {"version", "FILE", "the version resource's strings and numbers",
        [](const Arguments &a) { return probe::Version(a.Text(0)); }},
    {"manifest-setting", "FILE NAMESPACE NAME",
        "a setting of the program file's manifest as the system reads it when it starts the\n"
        "program (\"dpiAware true/pm\")",
        [](const Arguments &a) { return probe::ManifestSetting(a.Text(0), a.Wide(1), a.Wide(2)); }},
    {"without-resource", "FILE COPY TYPE NAME",
        "writes a copy of the program file without that resource",
        [](const Arguments &a) {
            return probe::WithoutResource(a.Text(0), a.Text(1), a.Text(2), a.Text(3));
        }},
    {"shortcut", "FILE", "a shell link's target, arguments, folder and icon",
        [](const Arguments &a) { return probe::Shortcut(a.Text(0)); }},
    // The session.
    {"startup", "", "the show command this process was started with",
        [](const Arguments &) { return probe::Startup(); }},
    {"launch", "SHOW PROGRAM",
        "runs the program with that show command, as a shortcut would; exits with its exit\n"
        "status",
        [](const Arguments &a) { return probe::Launch(a.Number(0), a.Text(1)); }},
    {"end-session", "CAPTION",
        "ends the session for the window as the system does at a logoff: WM_QUERYENDSESSION,\n"
        "then WM_ENDSESSION; prints the window's answer (\"query 1\")",
        [](const Arguments &a) { return probe::EndSession(a.Wide(0)); }},
    {"keep", "",
        "uses the desktop until ended, so that Wine's desktop process is not ended and started\n"
        "again between programs",
        [](const Arguments &) { return probe::Keep(); }},
};

// Whether that many arguments are the verb's: each of its words, those in brackets all or none.
bool Fits(const Verb &verb, std::size_t count) {
    std::size_t required = 0, optional = 0;
    bool bracketed = false;
    std::istringstream words(verb.arguments);
    for (std::string word; words >> word;) {
        bracketed = bracketed || word.front() == '[';
        ++(bracketed ? optional : required);
        bracketed = bracketed && word.back() != ']';
    }
    return count == required || (optional > 0 && count == required + optional);
}

int Usage() {
    std::fputs("usage: wine_probe VERB ARGUMENTS...\n", stderr);
    for (const Verb &verb : kVerbs) {
        std::fprintf(stderr, "  %s%s%s\n        ", verb.name, *verb.arguments != '\0' ? " " : "",
            verb.arguments);
        for (const char *c = verb.does; *c != '\0'; ++c) {
            std::fputc(*c, stderr);
            if (*c == '\n') {
                std::fputs("        ", stderr);
            }
        }
        std::fputc('\n', stderr);
    }
    std::fputs(
        "Exit status: 0, 1 when what was asked for is not there, 2 for a wrong command line.\n",
        stderr);
    return 2;
}

} // namespace

int main() {
    // The arguments as the system has them, in UTF-16, whatever the code page.
    int argc = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) {
        args.push_back(probe::Utf8(wide[i]));
    }
    LocalFree(wide);
    // Lines end in "\n" alone, as the shell reads them, and a resource goes out byte for byte.
    _setmode(_fileno(stdout), _O_BINARY);
    if (args.size() < 2) {
        return Usage();
    }
    for (const Verb &verb : kVerbs) {
        if (args[1] == verb.name && Fits(verb, args.size() - 2)) {
            return verb.run(Arguments({args.begin() + 2, args.end()}));
        }
    }
    return Usage();
}
