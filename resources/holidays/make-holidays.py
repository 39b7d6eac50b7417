#!/usr/bin/python3
"""Writes the holiday calendars the designer offers under File > Import Events.

Run with Debian's python3-holidays (0.10) installed:
    /usr/bin/python3 resources/holidays/make-holidays.py
Each country gets one iCalendar file of all-day events for the years below,
with the holiday names the library gives (in the country's language). The
output depends on nothing but the library's data: the UIDs are made from the
country and date and the time stamp is fixed, so running the script again
writes the same bytes and a change of the files in a commit is a change of
the data.
"""

import datetime
import os
import sys

import holidays

FIRST_YEAR = 2020
LAST_YEAR = 2040

# File name, the library's country code, the calendar's name.
COUNTRIES = [
    ("us.ics", "US", "Holidays in the United States"),
    ("gb.ics", "UK", "Holidays in the United Kingdom"),
    ("de.ics", "DE", "Holidays in Germany"),
    ("fr.ics", "France", "Holidays in France"),
    ("ca.ics", "CA", "Holidays in Canada"),
    ("au.ics", "AU", "Holidays in Australia"),
    ("es.ics", "ES", "Holidays in Spain"),
    ("it.ics", "IT", "Holidays in Italy"),
    ("nl.ics", "NL", "Holidays in the Netherlands"),
]


def escape(text):
    # TEXT values escape backslash, semicolon and comma (RFC 5545, 3.3.11).
    return (text.replace("\\", "\\\\").replace(";", "\\;")
            .replace(",", "\\,").replace("\n", "\\n"))


def fold(line):
    # Content lines longer than 75 octets continue on lines starting with a
    # space; a UTF-8 sequence is never split.
    data = line.encode("utf-8")
    parts = []
    limit = 75
    while len(data) > limit:
        cut = limit
        while cut > 0 and (data[cut] & 0xC0) == 0x80:
            cut -= 1
        parts.append(data[:cut])
        data = data[cut:]
        limit = 74
    parts.append(data)
    return b"\r\n ".join(parts) + b"\r\n"


def calendar(code, name):
    days = holidays.CountryHoliday(code, years=range(FIRST_YEAR, LAST_YEAR + 1))
    lines = [
        "BEGIN:VCALENDAR",
        "VERSION:2.0",
        "PRODID:-//Quillon//Holiday calendars//EN",
        "CALSCALE:GREGORIAN",
        "X-WR-CALNAME:" + escape(name),
    ]
    for day, title in sorted(days.items()):
        if not FIRST_YEAR <= day.year <= LAST_YEAR:
            continue
        nxt = day + datetime.timedelta(days=1)
        lines += [
            "BEGIN:VEVENT",
            "UID:%s-%s@holidays.quillon" % (code.lower(), day.strftime("%Y%m%d")),
            "DTSTAMP:20200101T000000Z",
            "DTSTART;VALUE=DATE:" + day.strftime("%Y%m%d"),
            "DTEND;VALUE=DATE:" + nxt.strftime("%Y%m%d"),
            "SUMMARY:" + escape(title),
            "TRANSP:TRANSPARENT",
            "END:VEVENT",
        ]
    lines.append("END:VCALENDAR")
    return b"".join(fold(l) for l in lines)


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    for file_name, code, name in COUNTRIES:
        path = os.path.join(folder, file_name)
        with open(path + ".tmp", "wb") as out:
            out.write(calendar(code, name))
        os.replace(path + ".tmp", path)
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
