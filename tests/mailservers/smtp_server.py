"""A capture SMTP server on 127.0.0.1 for the mail tests (aiosmtpd, run by /usr/bin/python3).

Two listeners in one asyncio loop: a plain port that offers STARTTLS and an implicit-TLS port.
Both offer AUTH PLAIN and LOGIN against the user list and require it; a third, plain port
offers AUTH without requiring it, so that a client that does not log in can be seen. Every accepted message is
saved as RECEIVED/NNNNNN.eml (the DATA bytes exactly) with its envelope and session in
NNNNNN.json, both complete before the server answers 250. The PID file appears once both
ports listen and goes away on SIGTERM.

Test addresses: MAIL FROM reject-sender@... gets 550; RCPT TO reject-rcpt@... 550,
tempfail-rcpt@... 451; reject-data@... is accepted and the DATA then refused with 554.
"""

import argparse
import asyncio
import json
import logging
import os
import signal
import ssl
import time

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Recorder:
    def __init__(self, folder, implicit_ports):
        self.folder = folder
        self.implicit_ports = implicit_ports
        os.makedirs(folder, exist_ok=True)

    def next_sequence(self):
        numbers = [int(name[:6]) for name in os.listdir(self.folder)
                   if name[:6].isdigit() and name.endswith(".eml")]
        return max(numbers, default=0) + 1

    async def handle_MAIL(self, server, session, envelope, address, options):
        if address.lower().startswith("reject-sender@"):
            return "550 5.7.1 Sender rejected"
        envelope.mail_from = address
        envelope.mail_options.extend(options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.lower().startswith("reject-rcpt@"):
            return "550 5.1.1 Recipient rejected"
        if address.lower().startswith("tempfail-rcpt@"):
            return "451 4.3.0 Temporary failure"
        envelope.rcpt_tos.append(address)
        envelope.rcpt_options.extend(options)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if any(r.lower().startswith("reject-data@") for r in envelope.rcpt_tos):
            return "554 5.6.0 Message refused"
        sequence = self.next_sequence()
        stem = "%06d" % sequence
        sockname = server.transport.get_extra_info("sockname")
        tls_object = server.transport.get_extra_info("ssl_object")
        port = sockname[1] if sockname else None
        if port in self.implicit_ports:
            tls = "implicit"
        elif tls_object is not None:
            tls = "starttls"
        else:
            tls = "none"
        auth = getattr(session, "recorded_auth", None)
        record = {
            "seq": sequence, "file": stem + ".eml",
            "received_at": time.strftime("%Y-%m-%dT%H:%M:%S%z"),
            "server_port": port, "tls": tls,
            "tls_version": tls_object.version() if tls_object else None,
            "peer": list(session.peer) if session.peer else None,
            "helo": session.host_name,
            "auth_user": auth[0] if auth else None,
            "auth_mechanism": auth[1] if auth else None,
            "mail_from": envelope.mail_from, "mail_options": envelope.mail_options,
            "rcpt_tos": envelope.rcpt_tos, "rcpt_options": envelope.rcpt_options,
            "size": len(envelope.original_content),
        }
        self.write(stem + ".json", json.dumps(record).encode())
        self.write(stem + ".eml", envelope.original_content)
        return "250 2.0.0 OK queued as " + stem

    def write(self, name, data):
        hidden = os.path.join(self.folder, "." + name)
        with open(hidden, "wb") as out:
            out.write(data)
        os.rename(hidden, os.path.join(self.folder, name))


def make_authenticator(users):
    def authenticate(server, session, envelope, mechanism, auth_data):
        if not isinstance(auth_data, LoginPassword):
            return AuthResult(success=False, handled=False)
        login = auth_data.login.decode("utf-8", "replace")
        password = auth_data.password.decode("utf-8", "replace")
        if users.get(login) != password:
            return AuthResult(success=False, handled=False)
        session.recorded_auth = (login, mechanism)
        return AuthResult(success=True, auth_data=auth_data)
    return authenticate


class QuietAiosmtpdWarnings(logging.Filter):
    def filter(self, record):
        text = record.getMessage()
        return "auth_require_tls" not in text and "login_data is deprecated" not in text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--plain-port", type=int, required=True)
    parser.add_argument("--tls-port", type=int, required=True)
    parser.add_argument("--open-port", type=int, required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--users", default="alice:alicepw,bob:bobpw")
    parser.add_argument("--received", required=True)
    parser.add_argument("--pid-file", required=True)
    args = parser.parse_args()
    if not args.host.startswith("127."):
        parser.error("the test server listens on loopback only")

    logging.basicConfig(level=logging.INFO, format="%(asctime)s %(name)s %(message)s")
    for handler in logging.getLogger().handlers:
        handler.addFilter(QuietAiosmtpdWarnings())
    users = dict(entry.split(":", 1) for entry in args.users.split(",") if entry)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)
    recorder = Recorder(args.received, {args.tls_port})
    authenticator = make_authenticator(users)

    def factory(tls_context, auth_required=True):
        return lambda: SMTP(recorder, hostname="localhost", data_size_limit=32 * 1024 * 1024,
                            enable_SMTPUTF8=True, tls_context=tls_context,
                            auth_required=auth_required, auth_require_tls=False,
                            authenticator=authenticator)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    plain = loop.run_until_complete(
        loop.create_server(factory(context), args.host, args.plain_port))
    implicit = loop.run_until_complete(
        loop.create_server(factory(None), args.host, args.tls_port, ssl=context))
    open_plain = loop.run_until_complete(
        loop.create_server(factory(context, auth_required=False), args.host, args.open_port))
    stop = asyncio.Event()
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        loop.add_signal_handler(number, stop.set)
    with open(args.pid_file + ".tmp", "w") as out:
        out.write("%d\n" % os.getpid())
    os.rename(args.pid_file + ".tmp", args.pid_file)
    try:
        loop.run_until_complete(stop.wait())
    finally:
        plain.close()
        implicit.close()
        open_plain.close()
        os.unlink(args.pid_file)


if __name__ == "__main__":
    main()
