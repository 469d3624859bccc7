#!/usr/bin/env python3
"""Adds up the GoogleTest XML reports of a run and prints one closing line.

A folder may also hold ctest's JUnit report (ctest.junit): its tests count one each, except
those that wrote a GoogleTest report of their own name (NAME.xml), whose cases count instead.
"""
import glob
import os
import sys
import xml.etree.ElementTree as ET

passed = failed = skipped = 0
reports = 0


def count(case):
    global passed, failed, skipped
    if case.find("failure") is not None or case.find("error") is not None:
        failed += 1
    elif case.get("result") == "skipped" or case.find("skipped") is not None:
        skipped += 1
    elif case.get("status", "run") == "run":
        passed += 1


for folder in sys.argv[1:]:
    junit = os.path.join(folder, "ctest.junit")
    if os.path.exists(junit):
        reports += 1
        try:
            for case in ET.parse(junit).getroot().iter("testcase"):
                if not os.path.exists(os.path.join(folder, case.get("name", "") + ".xml")):
                    count(case)
        except ET.ParseError:
            print(f"unreadable report: {junit}")
            failed += 1
    for path in sorted(glob.glob(os.path.join(folder, "*.xml"))):
        reports += 1
        try:
            root = ET.parse(path).getroot()
        except ET.ParseError:
            print(f"unreadable report: {path}")
            failed += 1
            continue
        for case in root.iter("testcase"):
            count(case)
if reports == 0:
    print("no test reports found")
    failed += 1
print(f"{passed} passed, {failed} failed, {skipped} skipped")
sys.exit(1 if failed else 0)
