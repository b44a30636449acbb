"""Reads a project report page with Python's lenient HTML parser and prints what it holds as JSON:
the title, the section titles, the group and table titles, the value and unit texts, the number of
cells, the picture sources and the comments. Unbalanced tags are accepted, as browsers accept them."""
import json
import sys
from html.parser import HTMLParser


class ReportSummary(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.summary = {"title": "", "sections": [], "groups": [], "values": [], "units": [],
                        "cells": 0, "images": [], "comments": []}
        self.capture = None
        self.text = ""

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "td":
            self.summary["cells"] += 1
        if tag == "img":
            self.summary["images"].append(attrs.get("src", ""))
        target = None
        if tag == "title":
            target = "title"
        elif tag == "h3":
            target = "groups"
        elif tag == "span" and attrs.get("class") in ("h2", "value", "unit"):
            target = {"h2": "sections", "value": "values", "unit": "units"}[attrs["class"]]
        if target:
            self.capture, self.text = target, ""

    def handle_endtag(self, tag):
        if self.capture and tag in ("title", "h3", "span", "td"):
            if self.capture == "title":
                self.summary["title"] = self.text
            else:
                self.summary[self.capture].append(self.text)
            self.capture = None

    def handle_data(self, data):
        if self.capture:
            self.text += data

    def handle_comment(self, data):
        self.summary["comments"].append(data)


def main():
    with open(sys.argv[1], "rb") as f:
        text = f.read().decode("iso-8859-1")
    parser = ReportSummary()
    parser.feed(text)
    parser.close()
    json.dump(parser.summary, sys.stdout)


main()
