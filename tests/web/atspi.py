"""A screen reader's view of a page's elements over AT-SPI, for the web tests: reads requests,
one JSON object a line, on stdin and answers each with one on stdout.
  {"op": "read", "id": "vcl-3"}  -> {"role", "name", "description", "value", "action"}
  {"op": "do", "id": "vcl-3"}    -> {"done": true}   (the element's first action)
An element is found by its id, which the browsers give AT-SPI as the attribute "id"; the tree
follows the page a moment later, so a search is tried again for a few seconds."""
import json
import sys
import time

import pyatspi


def attribute(node, key):
    try:
        for pair in node.getAttributes():
            name, _, value = pair.partition(":")
            if name == key:
                return value
    except Exception:  # a node that went meanwhile
        pass
    return None


def find(element_id):
    deadline = time.monotonic() + 5
    while True:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None:
                continue
            found = pyatspi.findDescendant(app, lambda n: attribute(n, "id") == element_id)
            if found is not None:
                return found
        if time.monotonic() > deadline:
            return None
        time.sleep(0.1)


def read(node):
    value = ""
    if node.getRoleName() == "entry":
        text = node.queryText()
        value = text.getText(0, text.characterCount)
    action = ""
    try:
        actions = node.queryAction()
        if actions.nActions > 0:
            action = actions.getName(0)
    except NotImplementedError:
        pass
    return {"role": node.getRoleName(), "name": node.name, "description": node.description,
            "value": value, "action": action}


for line in sys.stdin:
    request = json.loads(line)
    node = find(request["id"])
    if node is None:
        answer = {"error": "no accessible object with the id " + request["id"]}
    elif request["op"] == "read":
        answer = read(node)
    else:
        actions = node.queryAction()
        answer = {"done": actions.nActions > 0 and actions.doAction(0)}
    print(json.dumps(answer), flush=True)
