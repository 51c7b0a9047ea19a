#!/usr/bin/python3
"""A real SMTP server on 127.0.0.1 for the mail tests (Debian's python3-aiosmtpd).

Listens on free ports: "plain" (no TLS; AUTH offered all the same), and with --cert/--key
"starttls" (STARTTLS required before anything else) and "smtps" (TLS from the first byte).
AUTH offers LOGIN, PLAIN and CRAM-MD5 for one user. Senders beginning with "refused" and
recipients beginning with "nobody@" are refused with a reply the test can look for.
Each mail taken is summarised into <folder>/mail_NNNN.txt, one "name<TAB>value" per line with
backslash, CR, LF and TAB escaped. The ports go into --ports-file once all servers listen.
"""
import argparse
import asyncio
import email
import hmac
import logging
import os
import ssl
import warnings
from email.header import decode_header, make_header

from aiosmtpd.smtp import MISSING, SMTP, AuthResult, LoginPassword

CHALLENGE = b"<1896.697170952@veskolm.test>"


def escape(text):
    return (text.replace("\\", "\\\\").replace("\r", "\\r").replace("\n", "\\n")
            .replace("\t", "\\t"))


def decoded(value):
    return str(make_header(decode_header(value))) if value is not None else ""


class Handler:
    def __init__(self, folder, user, password):
        self.folder = folder
        self.user = user
        self.password = password
        self.count = 0

    def authenticate(self, server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login.decode() == self.user
              and auth_data.password.decode() == self.password)
        if ok:
            session.veskolm_mechanism = mechanism
        return AuthResult(success=ok, handled=False, auth_data=auth_data)

    async def auth_CRAM__MD5(self, server, args):
        response = await server.challenge_auth(CHALLENGE)
        if response is MISSING:
            return AuthResult(success=False)
        user, _, digest = response.decode().rpartition(" ")
        expected = hmac.new(self.password.encode(), CHALLENGE, "md5").hexdigest()
        ok = user == self.user and hmac.compare_digest(digest, expected)
        if ok:
            server.session.veskolm_mechanism = "CRAM-MD5"
        return AuthResult(success=ok, handled=False,
                          auth_data=LoginPassword(user.encode(), b""))

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if address.startswith("refused"):
            return "550 5.7.1 Sender refused by policy"
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("nobody@"):
            return "550 5.1.1 No such user here"
        envelope.rcpt_tos.append(address)
        envelope.rcpt_options.extend(rcpt_options)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.content)
        lines = [("mail_from", envelope.mail_from)]
        lines += [("rcpt", rcpt) for rcpt in envelope.rcpt_tos]
        lines.append(("auth", getattr(session, "veskolm_mechanism", "")))
        tls = session.ssl is not None or server.transport.get_extra_info("ssl_object") is not None
        lines.append(("tls", "yes" if tls else "no"))
        lines.append(("header_names", ",".join(message.keys())))
        for name in ("From", "To", "Cc", "Subject", "Date"):
            raw = message.get(name)
            if raw is not None:
                lines.append(("raw_" + name.lower(), raw))
                lines.append((name.lower(), decoded(raw)))
        for part in message.walk():
            if part.is_multipart():
                continue
            filename = part.get_filename()
            if filename is None:
                lines.append(("body_type", part.get_content_type()))
                lines.append(("body_charset", part.get_content_charset() or ""))
                payload = part.get_payload(decode=True)
                lines.append(("body", payload.decode(part.get_content_charset() or "ascii")))
            else:
                lines.append(("attachment_name", decoded(filename)))
                lines.append(("attachment_data",
                              part.get_payload(decode=True).decode("utf-8", "replace")))
        self.count += 1
        path = os.path.join(self.folder, "mail_%04d.txt" % self.count)
        with open(path + ".tmp", "w", encoding="utf-8", newline="") as out:
            for name, value in lines:
                out.write(name + "\t" + escape(value) + "\n")
        os.replace(path + ".tmp", path)
        return "250 Message accepted"


async def serve(args):
    loop = asyncio.get_running_loop()
    handler = Handler(args.folder, args.user, args.password)

    def factory(**options):
        return lambda: SMTP(handler, hostname="veskolm.test", authenticator=handler.authenticate,
                            loop=loop, **options)

    servers = {"plain": await loop.create_server(factory(auth_require_tls=False),
                                                 "127.0.0.1", 0)}
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
        servers["starttls"] = await loop.create_server(
            factory(tls_context=context, require_starttls=True), "127.0.0.1", 0)
        servers["smtps"] = await loop.create_server(
            factory(auth_require_tls=False), "127.0.0.1", 0, ssl=context)
    with open(args.ports_file + ".tmp", "w") as out:
        for name, server in servers.items():
            out.write("%s %d\n" % (name, server.sockets[0].getsockname()[1]))
    os.replace(args.ports_file + ".tmp", args.ports_file)
    await asyncio.Event().wait()


def main():
    # Refused handshakes are part of the tests; their tracebacks would only bury real failures.
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    warnings.simplefilter("ignore")
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--ports-file", required=True)
    parser.add_argument("--user", default="veskolm")
    parser.add_argument("--password", default="")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    asyncio.run(serve(parser.parse_args()))


if __name__ == "__main__":
    main()
