#!/usr/bin/python3
"""Prints a text as the settings file stores a scrambled value (MSGText, FilePathN, SoundPath):
each UTF-8 byte XOR the file format's fixed key byte at its position, in hexadecimal."""
import sys

KEY = [0x5A, 0x3C, 0x96, 0xE1, 0x27, 0xB4, 0x4D, 0x78]

print("".join("%02X" % (b ^ KEY[i % len(KEY)]) for i, b in enumerate(sys.argv[1].encode())))
