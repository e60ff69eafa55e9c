#!/usr/bin/python3
"""Reads a raw message on stdin and prints its headers (decoded) and parts as
JSON, the way a mail reader would see them."""
import base64, email, email.policy, json, sys

raw = sys.stdin.buffer.read()
msg = email.message_from_bytes(raw, policy=email.policy.default)
headers = {k: str(v) for k, v in msg.items()}
parts = []
for part in msg.walk():
    if part.is_multipart():
        continue
    payload = part.get_payload(decode=True) or b""
    parts.append({"type": part.get_content_type(), "charset": part.get_content_charset() or "",
                  "encoding": part.get("Content-Transfer-Encoding", ""),
                  "filename": part.get_filename() or "", "payload": base64.b64encode(payload).decode()})
print(json.dumps({"headers": headers, "parts": parts}))
