// Sessions, tokens, leases and the end-of-run stream, partly through a bare gRPC stub so the
// test can do what a misbehaving client would.
#include "starter/StarterFixture.h"

#include "starter/client/StarterResult.h"
#include "starter/proto/kestrun.grpc.pb.h"

#include <grpcpp/grpcpp.h>

#include <chrono>
#include <thread>

namespace fx::test {
namespace {

using namespace std::chrono_literals;

// Wraps one channel and its generated stub, so that a test decides what is sent and when: which
// token goes along, whether a lease is ever renewed, and when a stream is dropped. Nothing in here
// renews a session by itself. A session from Open therefore lasts only as long as its lease, the
// test's own calls or an attached stream keep it.
class RawClient
{
public:
    explicit RawClient(const std::string& host)
        : m_channel(grpc::CreateChannel(host, grpc::InsecureChannelCredentials())),
          m_stub(kestrun::Kestrun::NewStub(m_channel))
    {
    }

    // Has to run before the call is issued, because gRPC takes metadata and deadline from the
    // context at that point. A ClientContext serves a single call, so each call prepares a fresh
    // one.
    void Prepare(grpc::ClientContext& context, const std::string& token = kToken) const
    {
        // An empty token adds no metadata entry at all, so the tests can tell a missing token from
        // a wrong one.
        if (!token.empty())
            context.AddMetadata("kestrun-token", token);
        // The deadline is absolute and covers a whole stream, not each read. A WaitExit reader
        // must therefore see its run end within 5 s, which the 2000 ms run further down does.
        context.set_deadline(std::chrono::system_clock::now() + 5s);
    }

    // EXPECT does not stop the test, so after a failed call the caller goes on with whatever the
    // reply holds, normally an empty session id.
    std::string Open()
    {
        grpc::ClientContext context;
        Prepare(context);
        kestrun::OpenSessionReply reply;
        EXPECT_TRUE(m_stub->OpenSession(&context, {}, &reply).ok());
        return reply.session();
    }

    // The call's result code, or -1 when the call itself failed with status.
    int Call(grpc::Status (kestrun::Kestrun::Stub::*method)(grpc::ClientContext*, const kestrun::SessionRef&,
                                                           kestrun::Result*),
             const std::string& session, const std::string& token, grpc::StatusCode* status = nullptr)
    {
        grpc::ClientContext context;
        Prepare(context, token);
        kestrun::SessionRef ref;
        ref.set_session(session);
        kestrun::Result reply;
        // The member pointer lets one helper serve each unary call that takes a SessionRef and
        // returns a Result. It needs the raw pointer, since unique_ptr has no ->* operator.
        const grpc::Status s = (m_stub.get()->*method)(&context, ref, &reply);
        if (status)
            *status = s.error_code();
        // Failures come on two levels: a refused token is a gRPC status and gives -1 here, while
        // an unknown session is an HRESULT inside a reply that succeeded.
        return s.ok() ? reply.result() : -1;
    }

    kestrun::Kestrun::Stub& Stub() { return *m_stub; }

private:
    // Declared before m_stub because members are initialised in declaration order and the stub is
    // made from the channel.
    std::shared_ptr<grpc::Channel> m_channel;
    std::unique_ptr<kestrun::Kestrun::Stub> m_stub;
};

TEST_F(StarterTest, MissingOrWrongTokenIsRefused)
{
    for (const char* token : {"", "wrong", "test-token-5f1e0", "test-token-5f1e0cX"}) {
        // A copy, so the fixture's own options keep their token for the rest of the test.
        StarterOptions bad = options;
        bad.token = token;
        std::unique_ptr<IKestrun> starter;
        EXPECT_EQ(ConnectStarter(QString::fromStdString(Host()), bad, starter), E_ACCESSDENIED) << token;
        EXPECT_FALSE(starter);
    }
    // A valid session does not stand in for the token.
    auto good = Connect();
    RawClient raw(Host());
    const std::string session = good->SessionId().toStdString();
    for (const std::string token : {"", "wrong"}) {
        grpc::StatusCode status{};
        EXPECT_EQ(raw.Call(&kestrun::Kestrun::Stub::StarterLock, session, token, &status), -1);
        EXPECT_EQ(status, grpc::StatusCode::UNAUTHENTICATED);
        EXPECT_EQ(raw.Call(&kestrun::Kestrun::Stub::CloseSession, session, token, &status), -1);
        EXPECT_EQ(status, grpc::StatusCode::UNAUTHENTICATED);
    }
    // Start takes a StartRequest, which Call cannot pass, so this one goes through the stub
    // directly.
    grpc::ClientContext context;
    raw.Prepare(context, "wrong");
    kestrun::StartRequest start;
    start.set_session(session);
    start.set_exe_file("Solver.exe");
    kestrun::Result reply;
    EXPECT_EQ(raw.Stub().Start(&context, start, &reply).error_code(), grpc::StatusCode::UNAUTHENTICATED);
    // Has to come before the StarterLock below, which takes the lock itself.
    EXPECT_EQ(good->IsStarterLocked(), S_FALSE); // nothing refused took the lock
    EXPECT_EQ(good->StarterLock(), S_OK);        // nor closed the session
}

// The token is right in both calls, so they succeed as gRPC calls and the refusal arrives as the
// result code.
TEST_F(StarterTest, UnknownSessionIsDisconnected)
{
    RawClient raw(Host());
    EXPECT_EQ(raw.Call(&kestrun::Kestrun::Stub::StarterLock, "no-such-session", kToken), RPC_E_DISCONNECTED);
    EXPECT_EQ(raw.Call(&kestrun::Kestrun::Stub::RenewSession, "", kToken), RPC_E_DISCONNECTED);
}

TEST_F(StarterTest, ExpiredLeaseEndsTheSessionAndFreesItsLock)
{
    config.leaseMs = 600;
    StartServer();
    RawClient raw(Host()); // never renews
    const std::string session = raw.Open();
    ASSERT_EQ(raw.Call(&kestrun::Kestrun::Stub::StarterLock, session, kToken), S_OK);
    // The temporary client gets S_FALSE while the raw session holds the lock, which shows that the
    // later S_OK is due to the expiry.
    EXPECT_EQ(Connect()->StarterLock(), S_FALSE);
    // The wait is two and a half leases of 600 ms, which leaves the server 900 ms to act on the
    // expiry.
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(Connect()->StarterLock(), S_OK);
    // A late renewal does not bring an expired session back.
    EXPECT_EQ(raw.Call(&kestrun::Kestrun::Stub::RenewSession, session, kToken), RPC_E_DISCONNECTED);
}

TEST_F(StarterTest, RenewedSessionKeepsItsLockPastTheLease)
{
    config.leaseMs = 1000;
    StartServer();
    auto holder = Connect(); // renews by itself
    ASSERT_EQ(holder->StarterLock(), S_OK);
    // Three full leases pass, so a single renewal would not be enough to keep the lock.
    std::this_thread::sleep_for(3000ms);
    auto other = Connect();
    EXPECT_EQ(other->StarterLock(), S_FALSE);
    EXPECT_EQ(holder->StarterUnlock(), S_OK);
}

TEST_F(StarterTest, ClientLeavingMidStreamCanAttachAgain)
{
    auto starter = Connect();
    // The run has to outlast the attach, the cancel and the 400 ms wait below, or they would meet
    // an ended run.
    WriteTask("batch.dat", "sleep_ms=3000\nexit=9\n");
    ASSERT_EQ(starter->Start("Solver.exe", "batch.dat", "output.dat", 1, nullptr), S_OK);
    {
        // A client of its own connection attaches, hears "running", and drops the connection.
        RawClient raw(Host());
        grpc::ClientContext context;
        raw.Prepare(context);
        kestrun::SessionRef ref;
        ref.set_session(starter->SessionId().toStdString());
        auto reader = raw.Stub().WaitExit(&context, ref);
        kestrun::RunState state;
        ASSERT_TRUE(reader->Read(&state));
        EXPECT_TRUE(state.running());
        EXPECT_FALSE(state.ended());
        // Finish waits for the stream to end, so without the cancel it would block until the run's
        // end or the deadline.
        context.TryCancel();
        reader->Finish();
    }
    SolverRunState state;
    EXPECT_EQ(starter->WaitForExit(400, state), S_FALSE); // a deadline mid-stream is a leave too
    EXPECT_TRUE(state.started);
    EXPECT_FALSE(state.ended);
    ASSERT_EQ(starter->WaitForExit(10000, state), S_OK);
    EXPECT_EQ(state.exitCode, 9);
    EXPECT_GE(state.elapsedMs, 3000);
    // Attaching after the end still tells the end.
    SolverRunState again;
    ASSERT_EQ(starter->WaitForExit(1000, again), S_OK);
    EXPECT_EQ(again.exitCode, 9);
    // Equal times show that the end was recorded once and is not measured anew for each attach.
    EXPECT_EQ(again.elapsedMs, state.elapsedMs);
}

TEST_F(StarterTest, AttachedStreamKeepsItsSessionAlive)
{
    config.leaseMs = 800;
    StartServer();
    RawClient raw(Host()); // never renews, but waits for the end
    const std::string session = raw.Open();
    // The run lasts two and a half leases of 800 ms with no renewal, so only the open stream can
    // carry the session through.
    WriteTask("batch.dat", "sleep_ms=2000\nexit=2\n");
    grpc::ClientContext startContext;
    raw.Prepare(startContext);
    kestrun::StartRequest start;
    start.set_session(session);
    start.set_exe_file("Solver.exe");
    start.set_input_file("batch.dat");
    start.set_output_file("output.dat");
    start.set_num_threads(1);
    kestrun::Result started;
    ASSERT_TRUE(raw.Stub().Start(&startContext, start, &started).ok());
    ASSERT_EQ(started.result(), S_OK);

    grpc::ClientContext context;
    raw.Prepare(context);
    kestrun::SessionRef ref;
    ref.set_session(session);
    auto reader = raw.Stub().WaitExit(&context, ref);
    kestrun::RunState state;
    // Read also returns false when the stream breaks off early; the loop then stops and the check
    // of ended() below fails.
    while (reader->Read(&state) && !state.ended()) {
    }
    EXPECT_TRUE(reader->Finish().ok());
    EXPECT_TRUE(state.ended());
    EXPECT_EQ(state.exit_code(), 2);
    EXPECT_EQ(raw.Call(&kestrun::Kestrun::Stub::RenewSession, session, kToken), S_OK);
}

TEST_F(StarterTest, WaitWithoutARunSaysSo)
{
    auto starter = Connect();
    SolverRunState state;
    // S_FALSE also means that the wait ran out during a run, so callers need state.started to tell
    // the two apart.
    EXPECT_EQ(starter->WaitForExit(1000, state), S_FALSE);
    EXPECT_FALSE(state.started);
}

} // namespace
} // namespace fx::test
