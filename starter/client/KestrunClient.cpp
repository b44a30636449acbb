// IKestrun over gRPC: one session per object, its lease renewed by a thread of the object, and
// an end-of-run sink fed by a waiter that attaches again after a lost connection.
#include "starter/client/Kestrun.h"

#include "starter/client/Address.h"
#include "starter/proto/kestrun.grpc.pb.h"

#include <grpcpp/grpcpp.h>

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace fx {

namespace {

// Far below gRPC's default limit of 4 MB for a received message.
constexpr qint64 kChunkSize = 64 * 1024;
constexpr int kTransferTimeoutMs = 10 * 60 * 1000; // task and result files may be large
constexpr auto kWaitCallSlice = std::chrono::seconds(60); // the waiter's deadline per attachment
constexpr auto kRetryPause = std::chrono::milliseconds(500);
// Goes with the Win32 codes of StarterResult.h; HResultFromWin32 turns it into 0x800703E3.
constexpr std::uint32_t ERROR_OPERATION_ABORTED = 995;

// Puts the outcome of the transport into the callers' codes. No status maps to RPC_E_DISCONNECTED:
// that code comes only from a server's reply, which is how RenewLoop and WaitLoop tell an ended
// session from a broken connection.
HRESULT FromStatus(const grpc::Status& status)
{
    switch (status.error_code()) {
    case grpc::StatusCode::OK:
        return S_OK;
    case grpc::StatusCode::UNAUTHENTICATED:
    case grpc::StatusCode::PERMISSION_DENIED:
        return E_ACCESSDENIED;
    case grpc::StatusCode::UNAVAILABLE:
        return E_SERVER_UNAVAILABLE;
    case grpc::StatusCode::DEADLINE_EXCEEDED:
        return HResultFromWin32(ERROR_TIMEOUT);
    case grpc::StatusCode::CANCELLED:
        return HResultFromWin32(ERROR_OPERATION_ABORTED);
    default:
        return HResultFromWin32(ERROR_GEN_FAILURE);
    }
}

// A file that cannot be read gives an empty string, which ConnectStarter answers with
// ERROR_FILE_NOT_FOUND.
std::string ReadWholeFile(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Leaves lost alone: no message carries it, only WaitLoop sets it.
void ToState(const kestrun::RunState& message, SolverRunState& state)
{
    state.started = message.result() == S_OK;
    state.ended = message.ended();
    state.exitCode = message.exit_code();
    state.signal = message.signal();
    state.elapsedMs = message.elapsed_ms();
}

// Up to two threads work beside the caller: m_renewer from Open on, m_waiter from a Start that was
// given a sink. Open fills m_session and m_lease before the first of them starts and nothing
// changes them later, so they are read without the lock. Once the threads run, m_mutex guards
// m_stop, m_waitContext and m_lastContact.
class KestrunClient final : public IKestrun
{
public:
    KestrunClient(std::shared_ptr<grpc::Channel> channel, StarterOptions options)
        : m_stub(kestrun::Kestrun::NewStub(channel)), m_options(std::move(options))
    {
    }

    ~KestrunClient() override
    {
        {
            // Stop flag and cancel belong under one lock. The waiter publishes its context under
            // the same lock after testing m_stop, so it either sees the flag and leaves or has a
            // context here to cancel; otherwise the join below could last a whole kWaitCallSlice.
            std::lock_guard lock(m_mutex);
            m_stop = true;
            if (m_waitContext)
                m_waitContext->TryCancel();
        }
        m_wake.notify_all();
        if (m_renewer.joinable())
            m_renewer.join();
        // A sink that lets go of its starter from within Exit runs on the waiter itself.
        if (m_waiter.joinable())
            m_waiter.get_id() == std::this_thread::get_id() ? m_waiter.detach() : m_waiter.join();
        // Closed last, when a joined renewer can no longer renew the session. The name is empty
        // when Open failed, and then there is nothing to close. The outcome is ignored, since a
        // server that misses the call drops the session when its lease runs out.
        if (!m_session.empty()) {
            kestrun::Result reply;
            grpc::ClientContext context;
            // At most two seconds, so that an unreachable server does not hold up the destructor
            // for the full call timeout.
            Prepare(context, std::min(m_options.callTimeoutMs, 2000));
            m_stub->CloseSession(&context, Ref(), &reply);
        }
    }

    HRESULT Open()
    {
        kestrun::OpenSessionRequest request;
        request.set_client_name("FernixDC");
        kestrun::OpenSessionReply reply;
        grpc::ClientContext context;
        Prepare(context);
        const grpc::Status status = m_stub->OpenSession(&context, request, &reply);
        if (!status.ok())
            return FromStatus(status);
        // On this path m_session stays empty, which keeps the destructor from closing a session
        // that was refused.
        if (reply.result() != S_OK)
            return reply.result();
        m_session = reply.session();
        // The floor of 30 ms keeps a zero or negative lease usable: a third of it is the 10 ms
        // that RenewLoop takes as its shortest period.
        const auto lease = std::chrono::milliseconds(std::max<std::int64_t>(reply.lease_ms(), 30));
        m_lease = lease;
        // Set before the renewer exists, hence without the lock. It counts the opening as the
        // first contact, so WaitLoop does not find the lease overrun before the first renewal.
        m_lastContact = std::chrono::steady_clock::now();
        m_renewer = std::thread([this, lease] { RenewLoop(lease); });
        return S_OK;
    }

    HRESULT SetLowPriority() override { return Unary(&kestrun::Kestrun::Stub::SetLowPriority); }
    HRESULT SetHighPriority() override { return Unary(&kestrun::Kestrun::Stub::SetHighPriority); }
    HRESULT StarterLock() override { return Unary(&kestrun::Kestrun::Stub::StarterLock); }
    HRESULT StarterUnlock() override { return Unary(&kestrun::Kestrun::Stub::StarterUnlock); }
    HRESULT IsStarterLocked() override { return Unary(&kestrun::Kestrun::Stub::IsStarterLocked); }

    HRESULT Start(const QString& exeFile, const QString& inputFile, const QString& outputFile, int numThreads,
                  std::shared_ptr<ISolverEvents> solverEvents) override
    {
        kestrun::StartRequest request;
        request.set_session(m_session);
        request.set_exe_file(exeFile.toStdString());
        request.set_input_file(inputFile.toStdString());
        request.set_output_file(outputFile.toStdString());
        request.set_num_threads(numThreads);
        kestrun::Result reply;
        grpc::ClientContext context;
        Prepare(context);
        const grpc::Status status = m_stub->Start(&context, request, &reply);
        if (!status.ok())
            return FromStatus(status);
        // Without a sink no waiter is started, and the caller learns of the end through
        // WaitForExit.
        if (reply.result() == S_OK && solverEvents) {
            // The previous run has ended (else the start was refused), so its waiter is done.
            if (m_waiter.joinable())
                m_waiter.join();
            // The thread owns a share of the sink, so the sink outlives the run even when the
            // caller drops its own pointer. Assigning to a thread that is still joinable would
            // terminate the program, hence the join before.
            m_waiter = std::thread([this, events = std::move(solverEvents)] { WaitLoop(*events); });
        }
        return reply.result();
    }

    HRESULT GetComputerName(QString& computerName) override
    {
        kestrun::ComputerNameReply reply;
        grpc::ClientContext context;
        Prepare(context);
        const grpc::Status status = m_stub->GetComputerName(&context, Ref(), &reply);
        if (!status.ok())
            return FromStatus(status);
        if (reply.result() == S_OK)
            computerName = QString::fromStdString(reply.computer_name());
        return reply.result();
    }

    // Streams the file in chunks of kChunkSize: 150000 bytes go as 65536, 65536 and 18928.
    HRESULT PutFile(const QString& name, const QString& localPath) override
    {
        QFile file(localPath);
        if (!file.open(QIODevice::ReadOnly))
            return HResultFromWin32(file.exists() ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
        kestrun::Result reply;
        grpc::ClientContext context;
        Prepare(context, kTransferTimeoutMs);
        auto writer = m_stub->PutFile(&context, &reply);
        kestrun::FileChunk chunk;
        chunk.set_session(m_session);
        chunk.set_name(name.toStdString());
        bool first = true;
        // The first pass runs even at the end of the file, so an empty file still sends one chunk
        // with its session and name.
        while (first || !file.atEnd()) {
            const QByteArray data = file.read(kChunkSize);
            // No data before the end of the file is a read error. The call is cancelled rather
            // than completed, so that the server does not take the part sent so far for the whole
            // file.
            if (data.isEmpty() && !first && !file.atEnd()) {
                context.TryCancel();
                writer->Finish();
                return HResultFromWin32(ERROR_GEN_FAILURE); // the local file failed mid-read
            }
            chunk.set_data(data.constData(), static_cast<std::size_t>(data.size()));
            if (!writer->Write(chunk))
                break; // the server ended the call; Finish tells why
            // Only the first chunk names the session and the file; the message is reused, so both
            // must be cleared for the later ones.
            chunk.clear_session();
            chunk.clear_name();
            first = false;
        }
        writer->WritesDone();
        const grpc::Status status = writer->Finish();
        return status.ok() ? reply.result() : FromStatus(status);
    }

    HRESULT GetFile(const QString& name, const QString& localPath) override
    {
        kestrun::GetFileRequest request;
        request.set_session(m_session);
        request.set_name(name.toStdString());
        grpc::ClientContext context;
        Prepare(context, kTransferTimeoutMs);
        auto reader = m_stub->GetFile(&context, request);
        // Written beside the target and renamed over it only when the whole file has arrived.
        QSaveFile out(localPath);
        kestrun::FileChunk chunk;
        HRESULT hr = S_OK;
        bool first = true;
        while (reader->Read(&chunk)) {
            // The first chunk carries the server's verdict. The local file is opened only after an
            // S_OK, so a refused transfer leaves the target untouched.
            if (first) {
                hr = chunk.result();
                if (hr == S_OK && !out.open(QIODevice::WriteOnly))
                    hr = HResultFromWin32(ERROR_ACCESS_DENIED);
                first = false;
            }
            if (hr == S_OK && out.write(chunk.data().data(), static_cast<qint64>(chunk.data().size())) !=
                                  static_cast<qint64>(chunk.data().size()))
                hr = HResultFromWin32(ERROR_DISK_FULL);
            if (hr != S_OK) {
                context.TryCancel();
                break;
            }
        }
        const grpc::Status status = reader->Finish();
        // Tested before the status: after TryCancel the status merely says cancelled and would
        // hide the real cause.
        if (hr != S_OK)
            return hr;
        // Read returns false for a broken stream just as for a complete one; only the status tells
        // them apart, so it must be tested before the commit.
        if (!status.ok())
            return FromStatus(status);
        // No chunk at all is a failure, not an empty file: an empty file has to arrive as one
        // chunk without data.
        if (first)
            return HResultFromWin32(ERROR_GEN_FAILURE);
        return out.commit() ? S_OK : HResultFromWin32(ERROR_DISK_FULL);
    }

    // The deadline of the call serves as the waiting time, so its expiry is the normal "still
    // running" answer. The context is the call's own, which leaves the waiter's attachment
    // undisturbed.
    HRESULT WaitForExit(int timeoutMs, SolverRunState& state) override
    {
        grpc::ClientContext context;
        Prepare(context, timeoutMs);
        const HRESULT hr = ReadRunStates(context, state);
        return hr == HResultFromWin32(ERROR_TIMEOUT) ? S_FALSE : hr;
    }

    QString SessionId() const override { return QString::fromStdString(m_session); }

private:
    // Every call needs a fresh context prepared here, since gRPC does not allow one to be reused.
    // A negative timeoutMs selects the option's timeout, while 0 gives a deadline that has already
    // come. gRPC wants metadata keys in lower case.
    void Prepare(grpc::ClientContext& context, int timeoutMs = -1) const
    {
        context.AddMetadata("kestrun-token", m_options.token.toStdString());
        context.set_deadline(std::chrono::system_clock::now() +
                             std::chrono::milliseconds(timeoutMs >= 0 ? timeoutMs : m_options.callTimeoutMs));
    }

    kestrun::SessionRef Ref() const
    {
        kestrun::SessionRef ref;
        ref.set_session(m_session);
        return ref;
    }

    // Serves the stub methods that take a SessionRef and answer with a plain Result. The reply
    // counts only when the transport succeeded.
    template <typename Method>
    HRESULT Unary(Method method)
    {
        kestrun::Result reply;
        grpc::ClientContext context;
        Prepare(context);
        const grpc::Status status = (m_stub.get()->*method)(&context, Ref(), &reply);
        return status.ok() ? reply.result() : FromStatus(status);
    }

    // Reads one attachment of the end-of-run stream: S_OK ended, S_FALSE no run was started,
    // else the server's result or the transport's failure (a deadline gives ERROR_TIMEOUT).
    HRESULT ReadRunStates(grpc::ClientContext& context, SolverRunState& state)
    {
        auto reader = m_stub->WaitExit(&context, Ref());
        kestrun::RunState message;
        // Stands for a stream that closed without a final message. If it is still there after the
        // loop, a failed status replaces it with the more exact cause.
        HRESULT hr = HResultFromWin32(ERROR_GEN_FAILURE);
        while (reader->Read(&message)) {
            ToState(message, state);
            if (message.result() != S_OK) {
                hr = message.result();
                break;
            }
            if (message.ended()) {
                hr = S_OK;
                break;
            }
        }
        const grpc::Status status = reader->Finish();
        if (hr == HResultFromWin32(ERROR_GEN_FAILURE) && !status.ok())
            return FromStatus(status);
        return hr;
    }

    std::chrono::steady_clock::time_point LastContact()
    {
        std::lock_guard lock(m_mutex);
        return m_lastContact;
    }

    void RenewLoop(std::chrono::milliseconds lease)
    {
        // A third of the lease leaves room for a failed attempt: with 60000 ms the renewals are
        // 20000 ms apart.
        const auto period = std::max(lease / 3, std::chrono::milliseconds(10));
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            m_wake.wait_for(lock, period, [&] { return m_stop; });
            if (m_stop)
                break;
            // Released during the call, or the destructor and the waiter would be blocked for as
            // long as the server takes to answer.
            lock.unlock();
            // A renewal that fails for a moment is tried again; an ended session is not.
            const HRESULT hr = Unary(&kestrun::Kestrun::Stub::RenewSession);
            lock.lock();
            if (hr == S_OK)
                m_lastContact = std::chrono::steady_clock::now();
            if (hr == RPC_E_DISCONNECTED)
                break;
        }
    }

    // Waits for the end of the run and tells the sink once. A session that ended, or a server
    // that stays out of reach for longer than the lease (it then dropped the session), can no
    // longer report the end: the sink hears a lost run instead of nothing.
    void WaitLoop(ISolverEvents& events)
    {
        for (;;) {
            grpc::ClientContext context;
            Prepare(context, static_cast<int>(std::chrono::milliseconds(kWaitCallSlice).count()));
            {
                std::lock_guard lock(m_mutex);
                if (m_stop)
                    return;
                m_waitContext = &context;
            }
            SolverRunState state;
            const HRESULT hr = ReadRunStates(context, state);
            {
                // The context dies at the end of this pass, so the pointer must be withdrawn
                // before the destructor can cancel through it. Once m_stop is set the sink hears
                // nothing, whatever the stream brought.
                std::lock_guard lock(m_mutex);
                m_waitContext = nullptr;
                if (m_stop)
                    return;
            }
            if (hr == S_OK) {
                // The sink may destroy this object from within Exit, so no member may be touched
                // after the call; the same holds for the two lost cases below.
                events.Exit(state.elapsedMs, state);
                return;
            }
            if (hr == S_FALSE)
                return; // no run was started: there is no end to report
            // Neither an ended session nor a refused token gets better by attaching again.
            if (hr == RPC_E_DISCONNECTED || hr == E_ACCESSDENIED) {
                SolverRunState lost;
                lost.started = true;
                lost.lost = true;
                events.Exit(0, lost);
                return;
            }
            // A lost connection or an expired slice: attach again, unless the server has not
            // answered a renewal for longer than the lease.
            if (std::chrono::steady_clock::now() - LastContact() > m_lease) {
                SolverRunState lost;
                lost.started = true;
                lost.lost = true;
                events.Exit(0, lost);
                return;
            }
            std::unique_lock lock(m_mutex);
            // An expired slice attaches again at once. Other failures pause first, because an
            // unreachable server can refuse immediately and the loop would spin; the destructor
            // cuts the pause short through m_wake.
            if (hr != HResultFromWin32(ERROR_TIMEOUT))
                m_wake.wait_for(lock, kRetryPause, [&] { return m_stop; });
            if (m_stop)
                return;
        }
    }

    std::unique_ptr<kestrun::Kestrun::Stub> m_stub;
    const StarterOptions m_options;
    std::string m_session;
    std::chrono::milliseconds m_lease{60000};
    std::chrono::steady_clock::time_point m_lastContact; // of the last renewal answered, under m_mutex
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    // Points to a local of WaitLoop and is null between attachments; under m_mutex.
    grpc::ClientContext* m_waitContext = nullptr;
    std::thread m_renewer;
    std::thread m_waiter;
};

} // namespace

HRESULT ConnectStarter(const QString& host, const StarterOptions& options, std::unique_ptr<IKestrun>& starter)
{
    // Lets go of any session the caller still holds before a new one is opened, and leaves a null
    // pointer on every failure.
    starter.reset();
    const std::string target = StarterTarget(host.toStdString(), options.port);
    std::shared_ptr<grpc::ChannelCredentials> credentials;
    if (!options.tlsRootCertificates.isEmpty()) {
        grpc::SslCredentialsOptions ssl;
        ssl.pem_root_certs = ReadWholeFile(options.tlsRootCertificates);
        if (ssl.pem_root_certs.empty())
            return HResultFromWin32(ERROR_FILE_NOT_FOUND);
        credentials = grpc::SslCredentials(ssl);
    } else if (IsLoopbackAddress(target)) {
        credentials = grpc::InsecureChannelCredentials();
    } else {
        // The token would cross the network in the clear.
        return HResultFromWin32(ERROR_NOT_SUPPORTED);
    }
    // An end-of-run stream can be silent for long, so pings watch the connection: one after 20
    // seconds of quiet, and the connection is given up when no answer comes within 10 more. They
    // also run without an open call, and 0 lifts the limit on pings without data.
    grpc::ChannelArguments arguments;
    arguments.SetInt(GRPC_ARG_KEEPALIVE_TIME_MS, 20000);
    arguments.SetInt(GRPC_ARG_KEEPALIVE_TIMEOUT_MS, 10000);
    arguments.SetInt(GRPC_ARG_KEEPALIVE_PERMIT_WITHOUT_CALLS, 1);
    arguments.SetInt(GRPC_ARG_HTTP2_MAX_PINGS_WITHOUT_DATA, 0);
    auto client = std::make_unique<KestrunClient>(grpc::CreateCustomChannel(target, credentials, arguments), options);
    // Creating the channel contacts nobody; this call is the first to show whether the server is
    // there and accepts the token.
    const HRESULT hr = client->Open();
    if (hr != S_OK)
        return hr;
    starter = std::move(client);
    return S_OK;
}

} // namespace fx
