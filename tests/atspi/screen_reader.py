"""The window as a screen reader finds it over AT-SPI: roles, names, states and texts, the go
button pressed through its action, the error box read and closed the same way, and go pressed
behind the open box, which runs nothing.

Usage: screen_reader.py PID   (the program's process, already started on this session)
"""
import os
import sys
import time

import pyatspi


def main_window_facts():
    """The main window's places and texts, written down once for every language."""
    facts = {}
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "main_window.txt")
    with open(path, encoding="utf-8") as file:
        for line in file:
            key, equals, value = line.rstrip("\n").partition("=")
            if equals and not key.startswith("#"):
                facts[key] = value
    return facts


FACTS = main_window_facts()
CAPTION = FACTS["caption"]
START_TEXT = FACTS["start_text"]
DESCRIPTION = FACTS["description." + FACTS["form"]]
NAME = {o: FACTS["name." + o] for o in ("A", "B", "C", "nfield", "Button1")}
FIELDS = [NAME[o] for o in ("A", "B", "C", "nfield")]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)
    return condition


def wait_for(seconds, probe):
    """The first true value of probe() within the time, or None."""
    end = time.monotonic() + seconds
    while True:
        try:
            value = probe()
        except Exception:  # the tree can change under a call, as windows come and go
            value = None
        if value or time.monotonic() > end:
            return value
        time.sleep(0.1)


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def describe(accessible):
    return "%s %r" % (accessible.getRoleName(), accessible.name)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    return next((a for a in children(desktop) if a is not None and a.get_process_id() == pid), None)


def by_role(parent, role):
    return [c for c in children(parent) if c.getRoleName() == role]


def showing_alerts(app):
    return [c for c in by_role(app, "alert") if c.getState().contains(pyatspi.STATE_SHOWING)]


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if not check("Press" in names, "%s has no Press action, only %s" % (describe(button), names)):
        return
    action.doAction(names.index("Press"))


def main():
    pid = int(sys.argv[1])
    app = wait_for(20, lambda: application(pid))
    if not check(app is not None, "the program did not register with the accessibility bus"):
        return
    windows = wait_for(10, lambda: [c for c in children(app) if c.name == CAPTION])
    if not check(windows, "no window named %s among %s" % (CAPTION, [describe(c) for c in children(app)])):
        return
    window = windows[0]
    role = window.getRoleName()
    check(role == "frame", "the window's role is %r, not 'frame'" % role)
    check(window.description == DESCRIPTION, "the window's description is %r" % window.description)

    fields = {}
    for name in FIELDS:
        found = [c for c in children(window) if c.name == name]
        if not check(len(found) == 1, "%d controls named %r" % (len(found), name)):
            continue
        field = found[0]
        fields[name] = field
        check(field.getRoleName() == "text", "%r has the role %r" % (name, field.getRoleName()))
        check(field.getState().contains(pyatspi.STATE_EDITABLE), "%r is not editable" % name)
    buttons = [c for c in by_role(window, "push button") if c.name == NAME["Button1"]]
    if not check(len(fields) == len(FIELDS) and len(buttons) == 1,
                 "the window holds %s" % [describe(c) for c in children(window)]):
        return
    go = buttons[0]
    A, B, nfield = fields[NAME["A"]], fields[NAME["B"]], fields[NAME["nfield"]]

    check(text_of(A) == START_TEXT, "the input reads %r" % text_of(A))
    for name in [NAME["B"], NAME["C"], NAME["nfield"]]:
        check(text_of(fields[name]) == "", "%r reads %r before go" % (name, text_of(fields[name])))

    press(go)
    listing = START_TEXT + ","
    wait_for(10, lambda: text_of(nfield) == "n=16" and text_of(B) == listing)
    check(text_of(nfield) == "n=16", "the count reads %r after go" % text_of(nfield))
    check(text_of(B) == listing, "the listing reads %r after go" % text_of(B))
    check(text_of(A) == START_TEXT, "the input reads %r after go" % text_of(A))

    # A bad item, put in through the field's editable text: the error box names it, and is read
    # and closed the same way.
    bad = "7,<b>x</b>,y"
    check(A.queryEditableText().setTextContents(bad), "the input took no new text")
    check(text_of(A) == bad, "the input reads %r after it was set" % text_of(A))
    press(go)
    box = wait_for(10, lambda: next(iter(showing_alerts(app)), None))
    if not check(box is not None, "no error box among %s" % [describe(c) for c in children(app)]):
        return
    message = FACTS["not_an_integer"] % "<b>x</b>" + "."
    labels = [c.name for c in by_role(box, "label")]
    check(message in labels, "the error box says %s, not %r" % (labels, message))
    ok = pyatspi.findAllDescendants(box, lambda d: d.getRoleName() == "push button")
    if not check(len(ok) == 1, "the error box has %d buttons" % len(ok)):
        return
    # The command wrote its fields before the box came up; they stay so until it is closed.
    after_error = {"input": "<b>x</b>,y", "listing": bad, "count": "n=2"}

    def read_fields():
        return {"input": text_of(A), "listing": text_of(B), "count": text_of(nfield)}

    check(read_fields() == after_error, "the fields read %s with the box open" % read_fields())
    # The box is modal to a screen reader too: go pressed through its action meanwhile runs
    # nothing, and no second box opens. (Nothing to wait for but the fault: two seconds of it.)
    press(go)
    wait_for(2, lambda: len(showing_alerts(app)) > 1 or read_fields() != after_error)
    alerts = showing_alerts(app)
    check(len(alerts) == 1, "%d error boxes show after go was pressed behind the box" % len(alerts))
    check(read_fields() == after_error,
          "the fields read %s after go was pressed behind the box" % read_fields())
    for alert in reversed(alerts[1:]):  # a second box's own OK, on a faulty build
        press(pyatspi.findAllDescendants(alert, lambda d: d.getRoleName() == "push button")[0])
    press(ok[0])
    check(wait_for(10, lambda: not showing_alerts(app)), "the error box stayed open")
    check(read_fields() == after_error, "the fields read %s after the box" % read_fields())
    check(window.getState().contains(pyatspi.STATE_SHOWING), "the window is gone after the error")


main()
if failures:
    sys.exit(1)
print("the window reads right to a screen reader")
