#!/usr/bin/env python3
"""Writes the seed inputs of the CoreLib fuzz targets, shaped like the suites' fixtures."""
import io
import os
import struct
import zipfile

here = os.path.dirname(os.path.abspath(__file__))


def put(folder, name, data):
    os.makedirs(os.path.join(here, folder), exist_ok=True)
    with open(os.path.join(here, folder, name), 'wb') as f:
        f.write(data)


def rec(kind, address, data):
    width = {'0': 2, '1': 2, '2': 3, '3': 4}[kind]
    body = bytes([width + len(data) + 1]) + address.to_bytes(width, 'big') + data
    return b'S' + kind.encode() + (body + bytes([~sum(body) & 0xFF])).hex().upper().encode() + b'\n'


def filled(n, start=1):
    return bytes((start + i) & 0xFF for i in range(n))


# S-record reader: the first byte holds the options.
image = rec('0', 0, b'HDR') + rec('1', 0x1000, filled(16)) + rec('1', 0x1010, filled(16, 20)) \
    + rec('1', 0x1030, filled(16, 40)) + b'S9030000FC\n'
put('srecord', 'blocks', b'\x00' + image)
put('srecord', 'words', b'\x31' + rec('3', 0x100, filled(16)) + rec('3', 0x108, filled(16)))
put('srecord', 'mixed', b'\x80' + rec('1', 0x10, b'a') + rec('2', 0x20000, filled(200)) + b'\r\n  \n')
put('srecord', 'top', b'\x04' + rec('3', 0xFFFFFFF0, filled(16)) + rec('1', 0, b''))

# Zip reader.
def archive(entries):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, 'w') as z:
        for name, data, method, mode in entries:
            info = zipfile.ZipInfo(name, (2021, 6, 15, 13, 45, 30))
            info.compress_type = method
            if mode:
                info.create_system = 3
                info.external_attr = mode << 16
            z.writestr(info, data)
    return buffer.getvalue()


D, S = zipfile.ZIP_DEFLATED, zipfile.ZIP_STORED
put('zip', 'plain', archive([('s.txt', b'hello', S, 0), ('dir/', b'', S, 0),
                             ('dir/d.txt', b'a' * 1000, D, 0), ('a/B.txt', b'bee', D, 0)]))
put('zip', 'long-name', archive([('d' * 150 + '/' + 'f' * 149, b'long', D, 0)]))
put('zip', 'link', archive([('link', b'../outside', S, 0o120777), ('later.txt', b'x', S, 0o100644)]))
put('zip', 'hostile', archive([('../evil', b'bad', S, 0), ('a\\..\\..\\x', b'bad', D, 0)]))


# TFTP: options byte, then records of selector, two length bytes, datagram.
def r(selector, datagram):
    return bytes([selector]) + struct.pack('>H', len(datagram)) + datagram


def rrq(name, mode=b'octet'):
    return b'\x00\x01' + name + b'\x00' + mode + b'\x00'


def wrq(name):
    return b'\x00\x02' + name + b'\x00octet\x00'


def ack(block):
    return struct.pack('>HH', 4, block)


def data(block, payload=b''):
    return struct.pack('>HH', 3, block) + payload


put('tftp', 'server-get', b'\x00' + r(0, rrq(b'image')) + r(1, ack(1)) + r(1, ack(1)) + r(2, ack(2))
    + r(1, ack(2)))
put('tftp', 'server-put', b'\x00' + r(0, wrq(b'new')) + r(1, data(1, b'x' * 512)) + r(1, data(1, b'x' * 512))
    + r(1, data(2, b'end')))
put('tftp', 'server-refused', b'\x02' + r(0, rrq(b'../x')) + r(0, rrq(b'sub')) + r(0, wrq(b'none/x'))
    + r(0, rrq(b'image', b'')) + r(0, b'\x00\x09xyz'))
put('tftp', 'client-get', b'\x00' + r(3, data(1, b'g' * 512)) + r(4, data(9, b'stray')) + r(4, ack(5))
    + r(3, data(1, b'g' * 512)) + r(3, data(2, b'end')))
put('tftp', 'client-put', b'\x01' + r(3, ack(0)) + r(4, ack(1)) + r(3, ack(1)) + r(3, ack(1))
    + r(3, ack(2)) + r(3, b'\x00\x05\x00\x03disk full\x00'))

# Firmware update descriptor.
put('update_descriptor', 'full', b'<?xml version="1.0"?>\n<UPDATE>\n'
    b'<LOADS19 MEMTYPE="a" FILE="sub/fw.s19"/>\n<HARDWARE TYPE="A B"/>\n'
    b'<SERLOAD MEMTYPE="M" FILE="one.mhx"/><SERLOAD MEMTYPE="m" FILE="two.mhx"/>\n'
    b'<LOADBIN MEMTYPE="M" ADR="0x1000" FILE="bin/a.bin"/>\n'
    b'<SCENTRY VERSION="1.30" CODE="01 0x02 ff 10 -1 00 7F 80"/>\n</UPDATE>\n')
put('update_descriptor', 'outside', b'<UPDATE><LOADS19 MEMTYPE="F" FILE="../x.s19"/>'
    b'<LOADBIN MEMTYPE="e" ADR="FF" FILE="/etc/b.bin"/><SCENTRY VERSION="1" CODE="1"/></UPDATE>')

# Update server's answer.
def description(application=b'Tesk', version=b'1.0', date=b'05.03.2024', notice=b'News'):
    return (b'<?xml version="1.0" encoding="UTF-8"?>\n<qvWebUpdate application="' + application
            + b'" version="' + version + b'" date="' + date + b'">\n<notice>' + notice
            + b'</notice>\n<section name="remlib"><version>2.1</version></section>\n'
            b'<section name="firmware"><device name="Kelo"/></section>\n'
            b'<section name="remlib"><version>9.9</version></section>\n</qvWebUpdate>\n')


put('web_update', 'accepted', description())
put('web_update', 'other-application', description(b'Other'))
put('web_update', 'version', description(b'Tesk', b'1.1'))
put('web_update', 'no-root', b'<other version="1.0"/>')
put('web_update', 'not-xml', b'<qvWebUpdate')
put('web_update', 'firmware', b'<qvWebUpdate application="Tesk" version="1.0" date="31.12.2025">'
    b'<section name="firmware"><device name="Tovan"><version>V2.0.0</version>'
    b'<fileUrl>http://192.0.2.1/Tovan.zip</fileUrl><infoUrl>http://192.0.2.1/Tovan.pdf</infoUrl>'
    b'<notice>n</notice></device><device name="Mirra"/></section></qvWebUpdate>')

# Serial ROM and loader answers: options byte (protocol, echo, bytes per read - 1), then bytes.
def serial(protocol, echo, per_read, answers):
    return bytes([protocol | (8 if echo else 0) | ((per_read - 1) << 4)]) + answers


put('serial_frames', 'boot-rom', serial(0, False, 1, b'\x11\x01'))
put('serial_frames', 'monitor-rom', serial(1, True, 1, b'\x08\x08\x08' + b'\x45\x45' + b'\xd6'
                                           + b'\x00\xf0' + b'\x00\xf0'))
put('serial_frames', 'loader-f540', serial(2, False, 16, b'F540 Loader 1.07' + b'\x21\x06' * 2
                                           + b'\x21\x5a\x5a\x06' + b'\x21' + b'\x5a' * 8))
put('serial_frames', 'loader-f340', serial(3, False, 4, b'F340\x00' + b'\x21\x06\x21\x06'))
put('serial_frames', 'loader-hc8', serial(4, True, 2, b'HC08 1.2\x00\x06\x06\x1a'))

# EQ parameter texts: the first byte chooses the EQ (0 four bands, 1 sixteen, 2 sixteen A/B).
sixteen = (b'<TeskEQSETTINGS_20><EQ><REMARKS></REMARKS><EQx_ON>1.0</EQx_ON>'
           b'<FILTER_1>1.000000</FILTER_1><F_1>1000.000000</F_1><Q_1>2.000000</Q_1>'
           b'<G_1>-3.000000</G_1><E_1>1.000000</E_1>'
           b'<FILTER_12>5.000000</FILTER_12><F_12>0.700000</F_12><G_12>-3.500000</G_12>'
           b'<O_12>2.000000</O_12><F2_12>20000.000000</F2_12><O2_12>4.000000</O2_12>'
           b'<E_12>0.000000</E_12></EQ></TeskEQSETTINGS_20>')
put('eq_xml', 'sixteen', b'\x01' + sixteen)
put('eq_xml', 'sixteen-ab', b'\x02' + sixteen)
put('eq_xml', 'four', b'\x00<KRALLOEQSETTINGS_3C10><EQ><REMARKS>r</REMARKS><EQx_ON>1.0</EQx_ON>'
    b'<FILTER_2>3.000000</FILTER_2><F_2>120.000000</F_2><G_2>4.000000</G_2><O_2>1.000000</O_2>'
    b'<E_2>1.000000</E_2><FILTER_4>2.000000</FILTER_4><F_4>8000.000000</F_4><Q_4>9.000000</Q_4>'
    b'<E_4>0.000000</E_4></EQ></KRALLOEQSETTINGS_3C10>')

# Run-mode terminal strings, as the serial simulator's amplifiers answer a carriage return
# (testing/serialsim, SimAmplifier::defaultTerminalString): options byte (bits 0-1: Holma,
# Mirra or Kelo; bit 2: answered after the second carriage return; bit 3: in pieces of bits
# 4-7 + 1 bytes, else whole), then the answer.
def terminal(model, second, per_read, answer):
    pieces = (8 | ((per_read - 1) << 4)) if per_read else 0
    return bytes([model | (4 if second else 0) | pieces]) + answer


holma = b"Unit Firmware 'Holma 1.30' DSP-Prog-Version '2.1' SMPS-Version '1.0' SerNr '10027'\r\n"
mirra = (b"Amplifier Firmware 'Mirra 2.10' DSP-Prog-Version Z '1.4' AB '1.2' "
         b"Hardware-Type '3' Hardware-Variant '1' Board 'B2' SerNr '12345'\r\n")
kelo = (b"Amplifier Firmware 'Kelo 3.01' DSP-Prog-Version Z '2.0' AB '2.2' "
        b"Hardware-Type '5' Hardware-Variant '2' Board 'C1' SerNr '54321'\r\n")
put('fuzz_terminal_string', 'holma', terminal(0, False, 0, holma))
put('fuzz_terminal_string', 'holma-second-return', terminal(0, True, 0, holma))
put('fuzz_terminal_string', 'mirra', terminal(1, False, 0, mirra))
put('fuzz_terminal_string', 'mirra-no-serial', terminal(1, False, 0, mirra.replace(b'SerNr', b'Other')))
put('fuzz_terminal_string', 'kelo', terminal(2, False, 0, kelo))
put('fuzz_terminal_string', 'kelo-in-pieces', terminal(2, False, 16, kelo))
put('fuzz_terminal_string', 'kelo-after-nul', terminal(2, False, 0, kelo[:40] + b'\0' + kelo[40:]))
