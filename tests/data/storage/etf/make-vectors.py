#!/usr/bin/env python3
"""Writes the .etf reference files from the container's published layout,
with a Blowfish of its own (not the one the program links), so that the
program's reader and writer are checked against an independent writer.

Run from this folder: ./make-vectors.py  (needs only the Python standard library)
"""
import bz2
import hashlib
import struct


def pi_fraction_words(count):
    """The first count 32-bit words of the hexadecimal fraction of pi."""
    bits = count * 32 + 64
    one = 1 << bits

    def arctan_inv(x):
        total, term, n, sign = 0, one // x, 1, 1
        x2 = x * x
        while term:
            total += sign * (term // n)
            term //= x2
            n += 2
            sign = -sign
        return total

    pi = 16 * arctan_inv(5) - 4 * arctan_inv(239)
    frac = pi - 3 * one
    frac >>= 64
    return [(frac >> (32 * (count - 1 - i))) & 0xFFFFFFFF for i in range(count)]


class Blowfish:
    def __init__(self, key):
        words = pi_fraction_words(18 + 4 * 256)
        self.p = words[:18]
        self.s = [words[18 + 256 * i: 18 + 256 * (i + 1)] for i in range(4)]
        k = 0
        for i in range(18):
            d = 0
            for _ in range(4):
                d = (d << 8) | key[k % len(key)]
                k += 1
            self.p[i] ^= d
        left = right = 0
        for i in range(0, 18, 2):
            left, right = self._encrypt(left, right)
            self.p[i], self.p[i + 1] = left, right
        for box in self.s:
            for i in range(0, 256, 2):
                left, right = self._encrypt(left, right)
                box[i], box[i + 1] = left, right

    def _f(self, x):
        a, b, c, d = x >> 24, (x >> 16) & 255, (x >> 8) & 255, x & 255
        return (((self.s[0][a] + self.s[1][b]) & 0xFFFFFFFF) ^ self.s[2][c]) + self.s[3][d] & 0xFFFFFFFF

    def _encrypt(self, left, right):
        for i in range(16):
            left ^= self.p[i]
            right ^= self._f(left)
            left, right = right, left
        left, right = right, left
        right ^= self.p[16]
        left ^= self.p[17]
        return left, right

    def encrypt_block(self, block):
        left, right = struct.unpack('>II', block)
        return struct.pack('>II', *self._encrypt(left, right))


def xor(a, b):
    return bytes(x ^ y for x, y in zip(a, b))


def encrypt_stream(passphrase, salt, data):
    cipher = Blowfish(hashlib.sha1(passphrase).digest())
    chain = cipher.encrypt_block(salt)
    out = bytearray(salt)

    def encipher(piece):
        nonlocal chain
        full = len(piece) - len(piece) % 8
        for i in range(0, full, 8):
            chain = cipher.encrypt_block(xor(piece[i:i + 8], chain))
            out.extend(chain)
        rest = piece[full:]
        if rest:
            chain = cipher.encrypt_block(chain)
            out.extend(xor(rest, chain))

    for i in range(0, len(data), 8192):
        encipher(data[i:i + 8192])
    encipher(hashlib.sha1(data).digest())
    return bytes(out)


HEADER = struct.pack('<IIII', 0, 0, 16, 0xFFFFFFFF)


def etf(mode, rtf, passphrase=b'', salt=b''):
    payload = HEADER + rtf
    if mode == 0:
        return b'\x00' + payload
    if mode == 1:
        return b'\x01' + bz2.compress(payload, 9)
    if mode == 2:
        return b'\x02' + encrypt_stream(passphrase, salt, payload)
    packed = bz2.compress(payload, 9)
    assert packed[:4] == b'BZh9'
    return b'\x03' + encrypt_stream(passphrase, salt, packed[4:])


def main():
    # Blowfish's own published vectors first: a wrong table or round breaks these.
    assert Blowfish(bytes(8)).encrypt_block(bytes(8)).hex() == '4ef997456198dd78'
    assert Blowfish(b'\xff' * 8).encrypt_block(b'\xff' * 8).hex() == '51866fd5b85ecb8a'
    assert Blowfish(bytes.fromhex('0123456789abcdef')).encrypt_block(bytes.fromhex('1111111111111111')).hex() \
        == '61f9c3802281b096'

    salt = bytes.fromhex('0102030405060708')
    passphrase = b'correct horse'
    rtf16 = b'{\\rtf1 Hi there}'          # header + this = 32 bytes: whole blocks
    rtf13 = b'{\\rtf1 Hello}'             # header + this = 29 bytes: a partial block
    big = b'{\\rtf1 ' + b''.join(b'line %05d of the document\\par\n' % i for i in range(700)) + b'}'
    files = {
        'mode0.etf': etf(0, rtf13),
        'mode1.etf': etf(1, rtf13),
        'mode2-even.etf': etf(2, rtf16, passphrase, salt),
        'mode2-odd.etf': etf(2, rtf13, passphrase, salt),
        'mode3.etf': etf(3, rtf13, passphrase, salt),
        'mode2-pieces.etf': etf(2, big, passphrase, salt),
        'mode3-pieces.etf': etf(3, big, passphrase, salt),
    }
    for name, data in files.items():
        with open(name, 'wb') as f:
            f.write(data)
    with open('pieces.rtf', 'wb') as f:
        f.write(big)


if __name__ == '__main__':
    main()
