"""A client written with Python's gRPC, knowing only kestrun.proto: it takes the starter lock,
sends a task file, starts the solver, waits for the end of the run, fetches the output and gives
the lock back, against a Kestrun server of its own on a loopback port."""

import argparse
import os
import subprocess
import sys
import tempfile

S_OK, S_FALSE = 0, 1
E_INVALIDARG = -2147024809  # 0x80070057 as a signed 32-bit result
KESTRUN_E_NOLOCK = -2147221503  # 0x80040001


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--stubs", required=True)
    parser.add_argument("--kestrun", required=True)
    parser.add_argument("--solver", required=True)
    args = parser.parse_args()
    sys.path.insert(0, args.stubs)
    import grpc
    import kestrun_pb2 as pb
    import kestrun_pb2_grpc as rpc

    with tempfile.TemporaryDirectory(prefix="fx-foreign-") as root:
        token = "foreign-client-token"
        token_file = os.path.join(root, "token")
        with open(token_file, "w") as f:
            f.write(token + "\n")
        os.chmod(token_file, 0o600)
        work = os.path.join(root, "FernixTask")
        config = os.path.join(root, "kestrun.conf")
        with open(config, "w") as f:
            f.write("[Server]\nListen = 127.0.0.1:0\nTokenFile = %s\nLockFile = %s\nWorkingFolder = %s\n"
                    "[Solvers]\nSolver.exe = %s\n" % (token_file, os.path.join(root, "kestrun.lock"), work,
                                                     args.solver))
        # The server's home is the test's own, so nothing reaches the real one.
        env = dict(os.environ, HOME=root, XDG_CONFIG_HOME=root, XDG_STATE_HOME=root)
        server = subprocess.Popen([args.kestrun, "--Service", "--Config", config], stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, env=env, text=True)
        try:
            line = server.stdout.readline().strip()
            prefix = "Listening on "
            assert line.startswith(prefix), "unexpected first line %r" % line
            channel = grpc.insecure_channel(line[len(prefix):], options=[
                ("grpc.keepalive_time_ms", 20000), ("grpc.keepalive_permit_without_calls", 1)])
            stub = rpc.KestrunStub(channel)
            meta = [("kestrun-token", token)]
            deadline = 10

            def call(method, request):
                return method(request, metadata=meta, timeout=deadline).result

            opened = stub.OpenSession(pb.OpenSessionRequest(client_name="python"), metadata=meta, timeout=deadline)
            assert opened.result == S_OK and opened.session, opened
            ref = pb.SessionRef(session=opened.session)

            try:
                stub.StarterLock(ref, timeout=deadline)
                raise AssertionError("a call without the token was served")
            except grpc.RpcError as error:
                assert error.code() == grpc.StatusCode.UNAUTHENTICATED, error.code()

            assert call(stub.IsStarterLocked, ref) == S_FALSE
            assert call(stub.StarterLock, ref) == S_OK
            assert call(stub.IsStarterLocked, ref) == S_OK

            chunks = [pb.FileChunk(session=opened.session, name="batch.dat", data=b"sleep_ms=200\n"),
                      pb.FileChunk(data=b"exit=6\nexpect_omp=1\n")]
            assert stub.PutFile(iter(chunks), metadata=meta, timeout=deadline).result == S_OK

            bad = pb.StartRequest(session=opened.session, exe_file="../Solver.exe", input_file="batch.dat",
                                  output_file="output.dat", num_threads=1)
            assert call(stub.Start, bad) == E_INVALIDARG
            start = pb.StartRequest(session=opened.session, exe_file="solver.exe", input_file="batch.dat",
                                    output_file="output.dat", num_threads=1)
            assert call(stub.Start, start) == S_OK

            ended = None
            for state in stub.WaitExit(ref, metadata=meta, timeout=deadline):
                assert state.result == S_OK, state
                if state.ended:
                    ended = state
            assert ended is not None, "the stream closed before the end of the run"
            assert ended.exit_code == 6, ended
            # The time counts from the start of the wait, which a busy machine may reach some
            # milliseconds after the solver began its 200 ms sleep.
            assert 100 <= ended.elapsed_ms < 60000, ended

            output = b"".join(chunk.data for chunk in
                              stub.GetFile(pb.GetFileRequest(session=opened.session, name="output.dat"),
                                           metadata=meta, timeout=deadline))
            assert b"argv1=-p%d" % server.pid in output, output
            assert b"mismatch" not in output, output

            assert call(stub.StarterUnlock, ref) == S_OK
            assert call(stub.StarterUnlock, ref) == KESTRUN_E_NOLOCK
            assert call(stub.CloseSession, ref) == S_OK
            channel.close()
        finally:
            server.terminate()  # only the server this script started
            server.wait(timeout=10)
    print("foreign client: lock, upload, start, wait, download and unlock all answered as expected")


if __name__ == "__main__":
    main()
