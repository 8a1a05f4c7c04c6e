#!/usr/bin/python3
"""Prints an xlsx file as JSON, read by openpyxl: a spreadsheet reader independent of the writer.

{"sheets": [{"name": ..., "rows": [[[type, value], ...], ...], "widths": {"A": 12.0, ...}}, ...]}
type is the Python type openpyxl gives the cell (float, int, str, datetime, NoneType); datetimes
come as ISO text.
"""
import json
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
sheets = []
for sheet in book.worksheets:
    rows = []
    for row in sheet.iter_rows():
        cells = []
        for cell in row:
            value = cell.value
            kind = type(value).__name__
            if kind == "datetime":
                value = value.isoformat()
            cells.append([kind, value])
        rows.append(cells)
    widths = {key: dim.width for key, dim in sheet.column_dimensions.items() if dim.customWidth}
    sheets.append({"name": sheet.title, "rows": rows, "widths": widths})
json.dump({"sheets": sheets}, sys.stdout, ensure_ascii=False)
