/*
 * Offers the starter over gRPC: KestrunServer checks the configuration, opens the port and owns
 * the KestrunService that answers the calls. Each call first proves the token, then, except for
 * OpenSession, names a session in the SessionTable, and most go on to that session's KestrunImpl.
 * Outcomes of the starter travel as an HRESULT inside a reply whose gRPC status is OK; a failed
 * status is kept for a refused token, a call broken off or a read error. Files pass in chunks
 * through the working folder, and Shutdown must end the calls before the service is destroyed.
 */
#include "starter/KestrunServer.h"

#include "starter/KestrunImpl.h"
#include "starter/SessionTable.h"
#include "starter/WorkingFolder.h"
#include "starter/client/Address.h"
#include "starter/proto/kestrun.grpc.pb.h"

#include <grpcpp/grpcpp.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace fx {

namespace {

constexpr std::size_t kChunkSize = 64 * 1024;
// Bounds how long WaitExit takes to notice a cancelled call or a stopping server.
constexpr auto kWaitSlice = std::chrono::milliseconds(200);

// Compares without stopping at the first difference, so the time taken tells nothing.
bool SameToken(grpc::string_ref given, const std::string& token)
{
    if (given.size() != token.size())
        return false;
    // Gathers the differing bits of all byte pairs: one unequal pair, such as 'a' and 'b' (XOR 3),
    // leaves diff nonzero to the end.
    unsigned char diff = 0;
    for (std::size_t i = 0; i < token.size(); ++i)
        diff |= static_cast<unsigned char>(given.data()[i] ^ token[i]);
    return diff == 0;
}

// A file that cannot be opened gives an empty string; both ReadTokenFile and the TLS set-up treat
// empty text as an error.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// gRPC runs the handlers on several threads at once, so the state they share is either fixed after
// construction, atomic, or held in the session table and the objects behind it.
class KestrunService final : public kestrun::Kestrun::Service
{
public:
    // Members are built in the order of their declaration, so m_host must stay declared before
    // m_sessions, which reads the lease through it. The parameter host cannot serve for that, as
    // it is moved from in the same initializer.
    KestrunService(std::string token, std::shared_ptr<StarterHost> host)
        : m_token(std::move(token)), m_host(host),
          m_sessions(std::move(host), std::chrono::milliseconds(m_host->Config().leaseMs))
    {
    }

    // Only raises a flag; waits in progress see it at their next slice.
    void BeginShutdown() { m_stopping = true; }

    grpc::Status OpenSession(grpc::ServerContext* context, const kestrun::OpenSessionRequest*,
                             kestrun::OpenSessionReply* reply) override
    {
        if (!Authorised(context))
            return Refused();
        reply->set_session(m_sessions.Open());
        reply->set_lease_ms(m_sessions.Lease().count());
        reply->set_result(S_OK);
        return grpc::Status::OK;
    }

    // Has no work of its own: the session lookup in WithSession is all that happens, and its
    // outcome tells the client whether the session still exists.
    grpc::Status RenewSession(grpc::ServerContext* context, const kestrun::SessionRef* request,
                              kestrun::Result* reply) override
    {
        return WithSession(context, *request, reply, [](KestrunImpl&) { return S_OK; });
    }

    grpc::Status CloseSession(grpc::ServerContext* context, const kestrun::SessionRef* request,
                              kestrun::Result* reply) override
    {
        if (!Authorised(context))
            return Refused();
        // Close itself reports an unknown session, so no lookup comes before it.
        reply->set_result(m_sessions.Close(request->session()) ? S_OK : RPC_E_DISCONNECTED);
        return grpc::Status::OK;
    }

    grpc::Status SetLowPriority(grpc::ServerContext* context, const kestrun::SessionRef* request,
                                kestrun::Result* reply) override
    {
        return WithSession(context, *request, reply, [](KestrunImpl& impl) { return impl.SetLowPriority(); });
    }

    grpc::Status SetHighPriority(grpc::ServerContext* context, const kestrun::SessionRef* request,
                                 kestrun::Result* reply) override
    {
        return WithSession(context, *request, reply, [](KestrunImpl& impl) { return impl.SetHighPriority(); });
    }

    grpc::Status Start(grpc::ServerContext* context, const kestrun::StartRequest* request,
                       kestrun::Result* reply) override
    {
        // StartRequest carries the session as a plain field, so it is wrapped in the SessionRef
        // that WithSession expects.
        kestrun::SessionRef ref;
        ref.set_session(request->session());
        return WithSession(context, ref, reply, [&](KestrunImpl& impl) {
            return impl.Start(request->exe_file(), request->input_file(), request->output_file(),
                              request->num_threads());
        });
    }

    grpc::Status StarterLock(grpc::ServerContext* context, const kestrun::SessionRef* request,
                             kestrun::Result* reply) override
    {
        return WithSession(context, *request, reply, [](KestrunImpl& impl) { return impl.StarterLock(); });
    }

    grpc::Status StarterUnlock(grpc::ServerContext* context, const kestrun::SessionRef* request,
                               kestrun::Result* reply) override
    {
        return WithSession(context, *request, reply, [](KestrunImpl& impl) { return impl.StarterUnlock(); });
    }

    grpc::Status IsStarterLocked(grpc::ServerContext* context, const kestrun::SessionRef* request,
                                 kestrun::Result* reply) override
    {
        return WithSession(context, *request, reply, [](KestrunImpl& impl) { return impl.IsStarterLocked(); });
    }

    grpc::Status GetComputerName(grpc::ServerContext* context, const kestrun::SessionRef* request,
                                 kestrun::ComputerNameReply* reply) override
    {
        if (!Authorised(context))
            return Refused();
        // The host name does not depend on the session, yet a live one is required, as for the
        // other calls.
        if (!m_sessions.Find(request->session())) {
            reply->set_result(RPC_E_DISCONNECTED);
            return grpc::Status::OK;
        }
        std::string name;
        reply->set_result(KestrunImpl::GetComputerName(name));
        reply->set_computer_name(name);
        return grpc::Status::OK;
    }

    // Streams the state of the session's last run: one message at once and, if the run was still
    // going, a second when it ends. A session that has started nothing gets a single S_FALSE.
    grpc::Status WaitExit(grpc::ServerContext* context, const kestrun::SessionRef* request,
                          grpc::ServerWriter<kestrun::RunState>* writer) override
    {
        if (!Authorised(context))
            return Refused();
        kestrun::RunState state;
        const auto impl = m_sessions.Find(request->session());
        if (!impl) {
            state.set_result(RPC_E_DISCONNECTED);
            writer->Write(state);
            return grpc::Status::OK;
        }
        // Holds on to this one run, so a later Start in the session does not change what is being
        // waited for.
        const auto run = impl->Run();
        if (!run) {
            state.set_result(S_FALSE);
            writer->Write(state);
            return grpc::Status::OK;
        }
        // Pairs the Attach below with a Detach on each return. The id is held by reference, which
        // works because the request outlives the handler.
        struct Attachment
        {
            SessionTable& table;
            const std::string& id;
            ~Attachment() { table.Detach(id); }
        };
        m_sessions.Attach(request->session());
        const Attachment attachment{m_sessions, request->session()};

        // A zero wait only asks whether the run has ended already.
        auto end = run->WaitEnd(std::chrono::milliseconds(0));
        Fill(state, end);
        // Write returns false when the stream is broken, so waiting on would serve nobody.
        if (!writer->Write(state) || end)
            return grpc::Status::OK;
        // A client that leaves cancels the call; the run and the session go on without it.
        while (!context->IsCancelled() && !m_stopping) {
            end = run->WaitEnd(kWaitSlice);
            if (end) {
                Fill(state, end);
                writer->Write(state);
                return grpc::Status::OK;
            }
        }
        // Reached when the client cancels and also when the server stops, so the client must not
        // take it as the end of the run.
        return grpc::Status(grpc::StatusCode::CANCELLED, "the wait was left before the run ended");
    }

    // The first chunk names the session and the file; in later chunks only the data is used. A
    // stream without any chunk is an invalid argument.
    grpc::Status PutFile(grpc::ServerContext* context, grpc::ServerReader<kestrun::FileChunk>* reader,
                         kestrun::Result* reply) override
    {
        if (!Authorised(context))
            return Refused();
        kestrun::FileChunk chunk;
        if (!reader->Read(&chunk)) {
            reply->set_result(E_INVALIDARG);
            return grpc::Status::OK;
        }
        if (!m_sessions.Find(chunk.session())) {
            reply->set_result(RPC_E_DISCONNECTED);
            return grpc::Status::OK;
        }
        if (!IsPlainFileName(chunk.name())) {
            reply->set_result(E_INVALIDARG);
            return grpc::Status::OK;
        }
        TaskFileWriter file(m_host->Config().workingFolder, chunk.name());
        HRESULT hr = file.Open();
        // The first chunk has been read already and may hold data, hence the test at the bottom.
        // After a failed open or write the loop goes on reading without writing, so the client can
        // finish sending and then receive the HRESULT.
        do {
            if (hr == S_OK)
                hr = file.Write(chunk.data().data(), chunk.data().size());
        } while (reader->Read(&chunk));
        // Read returns false both at the regular end and when the client breaks off. Without this
        // test before Commit, half an upload would be committed as a whole file.
        if (context->IsCancelled())
            return grpc::Status(grpc::StatusCode::CANCELLED, "the upload was left unfinished");
        if (hr == S_OK)
            hr = file.Commit();
        reply->set_result(hr);
        return grpc::Status::OK;
    }

    // Errors found before the first read are sent as a chunk with a result and no data, under an
    // OK status; later ones end the stream with a failed status.
    grpc::Status GetFile(grpc::ServerContext* context, const kestrun::GetFileRequest* request,
                         grpc::ServerWriter<kestrun::FileChunk>* writer) override
    {
        if (!Authorised(context))
            return Refused();
        kestrun::FileChunk chunk;
        if (!m_sessions.Find(request->session())) {
            chunk.set_result(RPC_E_DISCONNECTED);
            writer->Write(chunk);
            return grpc::Status::OK;
        }
        if (!IsPlainFileName(request->name())) {
            chunk.set_result(E_INVALIDARG);
            writer->Write(chunk);
            return grpc::Status::OK;
        }
        HRESULT hr = S_OK;
        const int fd = OpenTaskFileForReading(m_host->Config().workingFolder, request->name(), hr);
        if (fd < 0) {
            chunk.set_result(hr);
            writer->Write(chunk);
            return grpc::Status::OK;
        }
        std::string buffer(kChunkSize, '\0');
        bool first = true;
        for (;;) {
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                ::close(fd);
                // The client has data already: a failed status tells it the file is incomplete.
                return grpc::Status(grpc::StatusCode::DATA_LOSS, "the file could not be read to its end");
            }
            // An empty file must still yield one chunk, or the client would get no result at all.
            // On its first read n is 0 and first is true, so an empty S_OK chunk goes out and the
            // loop ends below. A file of 100000 bytes, read in full blocks, goes out as 65536 and
            // 34464 bytes, and the third read stops here.
            if (n == 0 && !first)
                break;
            chunk.set_result(S_OK);
            chunk.set_data(buffer.data(), static_cast<std::size_t>(n));
            if (!writer->Write(chunk)) {
                ::close(fd);
                return grpc::Status(grpc::StatusCode::CANCELLED, "the download was left unfinished");
            }
            first = false;
            if (n == 0)
                break;
        }
        ::close(fd);
        return grpc::Status::OK;
    }

private:
    // gRPC metadata keys are lower case, so the name must be written that way. A missing key and a
    // wrong token give the same answer.
    bool Authorised(grpc::ServerContext* context) const
    {
        const auto& metadata = context->client_metadata();
        const auto it = metadata.find("kestrun-token");
        return it != metadata.end() && SameToken(it->second, m_token);
    }

    static grpc::Status Refused()
    {
        return grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "missing or wrong Kestrun token");
    }

    // The common path of calls that answer with one result: token first, then session, then the
    // call itself. An unknown session gives RPC_E_DISCONNECTED under an OK status, so clients must
    // look at the result as well as the status.
    template <typename Reply, typename Call>
    grpc::Status WithSession(grpc::ServerContext* context, const kestrun::SessionRef& ref, Reply* reply, Call call)
    {
        if (!Authorised(context))
            return Refused();
        const auto impl = m_sessions.Find(ref.session());
        reply->set_result(impl ? call(*impl) : RPC_E_DISCONNECTED);
        return grpc::Status::OK;
    }

    // WaitExit fills the same message twice, so running and ended are written each time. Exit
    // code, signal and elapsed time are set only once the run has ended.
    static void Fill(kestrun::RunState& state, const std::optional<SolverRunEnd>& end)
    {
        state.set_result(S_OK);
        state.set_running(!end);
        state.set_ended(end.has_value());
        if (end) {
            // A solver that did not exit by itself reports code 0, so 0 means success only
            // together with the signal field.
            state.set_exit_code(end->status.exited ? end->status.exitCode : 0);
            state.set_signal(end->status.signal);
            state.set_elapsed_ms(end->elapsedMs);
        }
    }

    const std::string m_token;
    std::shared_ptr<StarterHost> m_host;
    SessionTable m_sessions;
    // Written by the thread that shuts down and read by waiting handlers, hence atomic.
    std::atomic<bool> m_stopping{false};
};

} // namespace

bool ReadTokenFile(const std::string& path, std::string& token, std::string& error)
{
    struct stat st{};
    // lstat does not follow links, so a symbolic link is refused below as not being a regular
    // file.
    if (::lstat(path.c_str(), &st) != 0) {
        error = "the token file " + path + " cannot be read: " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "the token file " + path + " is not a regular file";
        return false;
    }
    // 077 covers all rights of group and others: 0640 leaves 040 and is refused, while 0600 and
    // 0400 leave 0 and pass.
    if ((st.st_mode & 077) != 0) {
        error = "the token file " + path + " may be read by others: make it mode 0600 (chmod 600)";
        return false;
    }
    token = ReadFile(path);
    // Editors and echo end a file with a newline, which is no part of the token. Only the end is
    // trimmed; leading blanks count.
    while (!token.empty() && (token.back() == '\n' || token.back() == '\r' || token.back() == ' '))
        token.pop_back();
    if (token.empty()) {
        error = "the token file " + path + " is empty";
        return false;
    }
    return true;
}

// The server keeps a raw pointer to the service, so it is declared after it and thus destroyed
// before it.
struct KestrunServer::Impl
{
    KestrunConfig config;
    std::unique_ptr<KestrunService> service;
    std::unique_ptr<grpc::Server> server;
    int port = 0;
};

KestrunServer::KestrunServer(KestrunConfig config) : d(std::make_unique<Impl>())
{
    d->config = std::move(config);
}

// Shutdown also copes with a server that never started or was shut down before.
KestrunServer::~KestrunServer() { Shutdown(); }

// Checks address, token, working folder and TLS files before the port is opened, so a faulty
// configuration never accepts a call. On failure error says why.
bool KestrunServer::Start(std::string& error)
{
    const KestrunConfig& config = d->config;
    // One of the two paths is enough to ask for TLS. A half-filled pair then fails when the files
    // are read, instead of falling back to an unencrypted port.
    const bool tls = !config.tlsCertificate.empty() || !config.tlsPrivateKey.empty();
    if (!IsLoopbackAddress(config.listen) && !tls) {
        error = "refusing to listen on " + config.listen +
                " without TLS: set TlsCertificate and TlsPrivateKey, or listen on 127.0.0.1";
        return false;
    }
    std::string token;
    if (!ReadTokenFile(config.tokenFile, token, error))
        return false;
    std::error_code ec;
    std::filesystem::create_directories(config.workingFolder, ec);
    // The return value of create_directories is no guide, since it is false for a folder that
    // exists already; the error code and the folder test decide.
    if (ec || !std::filesystem::is_directory(config.workingFolder)) {
        error = "the working folder " + config.workingFolder + " cannot be created: " + ec.message();
        return false;
    }

    std::shared_ptr<grpc::ServerCredentials> credentials;
    if (tls) {
        grpc::SslServerCredentialsOptions options;
        // The order matters: the pair's first field is the private key, the second the certificate
        // chain.
        options.pem_key_cert_pairs.push_back({ReadFile(config.tlsPrivateKey), ReadFile(config.tlsCertificate)});
        if (options.pem_key_cert_pairs.back().private_key.empty() || options.pem_key_cert_pairs.back().cert_chain.empty()) {
            error = "the TLS certificate or private key cannot be read (TlsCertificate, TlsPrivateKey)";
            return false;
        }
        credentials = grpc::SslServerCredentials(options);
    } else {
        credentials = grpc::InsecureServerCredentials();
    }

    auto host = std::make_shared<StarterHost>(config);
    d->service = std::make_unique<KestrunService>(std::move(token), std::move(host));
    grpc::ServerBuilder builder;
    // d->port is filled in by BuildAndStart with the port really bound, which matters when the
    // configuration asks for port 0. It stays 0 if binding fails.
    builder.AddListeningPort(config.listen, credentials, &d->port);
    builder.RegisterService(d->service.get());
    // Keepalive finds dead clients during a long wait; clients may ping every 10 s or more.
    builder.AddChannelArgument(GRPC_ARG_KEEPALIVE_TIME_MS, 30000);
    builder.AddChannelArgument(GRPC_ARG_KEEPALIVE_TIMEOUT_MS, 10000);
    // Pings go out even while no call is open, and the 0 below lifts the limit on pings sent
    // without data between them.
    builder.AddChannelArgument(GRPC_ARG_KEEPALIVE_PERMIT_WITHOUT_CALLS, 1);
    builder.AddChannelArgument(GRPC_ARG_HTTP2_MIN_RECV_PING_INTERVAL_WITHOUT_DATA_MS, 10000);
    builder.AddChannelArgument(GRPC_ARG_HTTP2_MAX_PINGS_WITHOUT_DATA, 0);
    d->server = builder.BuildAndStart();
    if (!d->server || d->port == 0) {
        error = "cannot listen on " + config.listen + " (address in use, or not an address of this computer)";
        // The server goes first because the service is registered with it.
        d->server.reset();
        d->service.reset();
        return false;
    }
    return true;
}

int KestrunServer::Port() const { return d->port; }

std::string KestrunServer::Address() const
{
    const std::string& listen = d->config.listen;
    // Cuts at the last colon because an IPv6 host has colons of its own: "[::1]:0" bound to port
    // 50000 gives "[::1]:50000".
    return listen.substr(0, listen.rfind(':')) + ":" + std::to_string(d->port);
}

// The order is essential. The flag goes up first so that waits can leave within a slice of about
// 200 ms; the server then gives open calls 2 seconds before cancelling them, and Wait returns once
// the handlers are done. Only then may the service they run in be destroyed.
void KestrunServer::Shutdown()
{
    if (d->service)
        d->service->BeginShutdown();
    if (d->server) {
        d->server->Shutdown(std::chrono::system_clock::now() + std::chrono::seconds(2));
        d->server->Wait();
        d->server.reset();
    }
    d->service.reset();
}

} // namespace fx
