#!/usr/bin/python3
"""A mail server for the tests: aiosmtpd on 127.0.0.1 that keeps every message
it accepts as raw bytes (N.eml) with its envelope (N.json) in a folder.

usage: smtp_server.py FOLDER MODE [CERT KEY]
MODE: plain | starttls-auth | smtps | reject-data
Recipients whose local part starts with "refuse" are answered 550. The login
"user" with the password "secret pass" is the one account. Prints "PORT n"
when ready and runs until stdin closes."""
import asyncio, json, os, socket, ssl, sys
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

folder, mode = sys.argv[1], sys.argv[2]
count = 0

class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower().startswith("refuse"):
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        global count
        if mode == "reject-data":
            return "554 5.6.0 Message refused by policy"
        count += 1
        with open(os.path.join(folder, "%d.eml" % count), "wb") as f:
            f.write(envelope.original_content)
        with open(os.path.join(folder, "%d.json" % count), "w") as f:
            json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos,
                       "helo": session.host_name}, f)
        return "250 Message accepted"

def authenticator(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == b"user" \
        and auth_data.password == b"secret pass"
    return AuthResult(success=ok, handled=False)

def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port

kwargs = {}
ssl_context = None
if mode in ("starttls-auth", "smtps"):
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(sys.argv[3], sys.argv[4])
    if mode == "smtps":
        ssl_context = context
        kwargs = dict(auth_required=True, auth_require_tls=False, authenticator=authenticator)
    else:
        kwargs = dict(tls_context=context, require_starttls=True, auth_required=True,
                      authenticator=authenticator)

port = free_port()
controller = Controller(Handler(), hostname="127.0.0.1", port=port, ssl_context=ssl_context,
                        server_hostname="localhost", **kwargs)
controller.start()
print("PORT %d" % port, flush=True)
sys.stdin.read()
controller.stop()
