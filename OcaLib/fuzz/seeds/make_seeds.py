#!/usr/bin/env python3
"""Writes the seed inputs of the OcaLib fuzz targets: the services the simulated OCA amplifiers
announce (testing/oca-test-device: "Quorvel <model> <serial>", the stack's "txtvers" and
"protovers" records, then the amplifier's own), as a DNS-SD browser resolves them."""
import os

here = os.path.dirname(os.path.abspath(__file__))


def put(folder, name, data):
    os.makedirs(os.path.join(here, folder), exist_ok=True)
    with open(os.path.join(here, folder, name), 'wb') as f:
        f.write(data)


# Identity step: options byte (bit 0: lost, bit 1: secure), name, NUL, TXT record on the wire.
def service(options, name, records):
    wire = b''.join(bytes([len(r)]) + r for r in records)
    return bytes([options]) + name + b'\0' + wire


amp = [b'txtvers=1', b'protovers=1', b'qv_guid=A7000007', b'qv_remid=1.5',
       b'qv_serialnumber=1000001']
put('fuzz_service_ident', 'found', service(0, b'Quorvel Ulvo 1000001', amp))
put('fuzz_service_ident', 'lost', service(1, b'Quorvel Ulvo 1000001', amp))
put('fuzz_service_ident', 'secure', service(2, b'Quorvel Ulvo 1000002', amp[:3] + [b'qv_remid=2.17']))
# As announced with --announce-as: the firmware version after the identity records.
put('fuzz_service_ident', 'announced', service(0, b'Quorvel Ulvo 1000001',
                                               amp + [b'qv_firmwarevers=V2.0.0 4000']))
put('fuzz_service_ident', 'updated-guid', service(0, b'Quorvel Ulvo 1000001',
                                                  [amp[0], amp[1], b'qv_guid=A7000407', amp[3]]))
