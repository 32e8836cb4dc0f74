#!/usr/bin/env python3
"""What an application manifest asks of the system. Only elements in the namespaces and places the
system reads them in count: one elsewhere says nothing to it, and so nothing here. Prints facts,
one a line, for the tests to compare with what they expect:

  dependency NAME VERSION TYPE ARCHITECTURE PUBLIC_KEY_TOKEN LANGUAGE
      each assembly the program is bound to ("-" for an attribute not given)
  executionLevel LEVEL UI_ACCESS
      the rights it asks to run with ("asInvoker", "requireAdministrator", ...)

Usage: manifest.py FILE (the manifest's bytes, as the program file holds them)
"""
import sys
import xml.etree.ElementTree as ET

V1 = "{urn:schemas-microsoft-com:asm.v1}"
# The execution level is read under either of these, the newer the usual one.
TRUST = ("{urn:schemas-microsoft-com:asm.v2}", "{urn:schemas-microsoft-com:asm.v3}")
IDENTITY = ("name", "version", "type", "processorArchitecture", "publicKeyToken", "language")

try:
    root = ET.fromstring(open(sys.argv[1], "rb").read())
except ET.ParseError as error:
    sys.exit(f"the manifest is no well-formed XML: {error}")
if root.tag != V1 + "assembly" or root.get("manifestVersion") != "1.0":
    sys.exit(f"the manifest's root is {root.tag} version {root.get('manifestVersion')}, not an assembly 1.0")

for identity in root.findall(f"{V1}dependency/{V1}dependentAssembly/{V1}assemblyIdentity"):
    print("dependency", *(identity.get(name, "-") for name in IDENTITY))
for space in TRUST:
    path = f"{space}trustInfo/{space}security/{space}requestedPrivileges/{space}requestedExecutionLevel"
    for level in root.findall(path):
        print("executionLevel", level.get("level", "-"), level.get("uiAccess", "-"))
