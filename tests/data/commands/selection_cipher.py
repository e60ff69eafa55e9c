#!/usr/bin/python3
"""Reference for the cipher of encrypted passages, written from its description:
Blowfish keyed with SHA-1(passphrase bytes), CFB-8 from E(zero block), Base64.

    selection_cipher.py encrypt PASSPHRASE CODEPAGE < plain bytes > base64 text
    selection_cipher.py decrypt PASSPHRASE CODEPAGE < base64 text > plain bytes

OpenSSL offers no Blowfish in CFB-8, so only single ECB blocks come from the
library and the shift register is kept here.
"""
import base64
import hashlib
import sys
import warnings

warnings.simplefilter("ignore")
try:
    from cryptography.hazmat.decrepit.ciphers.algorithms import Blowfish
except ImportError:
    from cryptography.hazmat.primitives.ciphers.algorithms import Blowfish
from cryptography.hazmat.primitives.ciphers import Cipher, modes


def cfb8(key, data, decrypt):
    block = Cipher(Blowfish(key), modes.ECB()).encryptor()
    register = block.update(bytes(8))
    out = bytearray()
    for byte in data:
        stream = block.update(register)[0]
        result = byte ^ stream
        out.append(result)
        register = register[1:] + bytes([byte if decrypt else result])
    return bytes(out)


def main():
    mode, passphrase, codepage = sys.argv[1:4]
    key = hashlib.sha1(passphrase.encode(codepage)).digest()
    data = sys.stdin.buffer.read()
    if mode == "encrypt":
        sys.stdout.buffer.write(base64.b64encode(cfb8(key, data, False)))
    else:
        sys.stdout.buffer.write(cfb8(key, base64.b64decode(data), True))


main()
