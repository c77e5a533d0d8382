// A small HTTP and HTTPS server on 127.0.0.1 with an ephemeral port for the
// web-transport tests, and a certificate authority made at test time.  The
// server answers each connection from a handler and records the requests.
#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kel::test {

struct RecordedRequest {
  std::string head;  // request line and headers, CR LF kept
  std::string body;
  bool HasHeader(const std::string& line) const { return head.find("\r\n" + line + "\r\n") != std::string::npos; }
  std::string RequestLine() const { return head.substr(0, head.find("\r\n")); }
};

struct ServerReply {
  enum class Mode { Send, Silent };
  std::string raw;  // the whole reply: status line, headers, body
  Mode mode = Mode::Send;
  static ServerReply Status(int status, const std::string& body, const std::string& extraHeaders = "");
};

// PEM files of a test authority and of server certificates signed by it.
struct TestPki {
  std::string folder;
  std::string caFile;                          // the trusted authority
  std::string serverCert, serverKey;           // for 127.0.0.1 and localhost
  std::string wrongHostCert, wrongHostKey;     // for another host name only
  std::string untrustedCert, untrustedKey;     // for 127.0.0.1, another authority
};
// Makes the files in a fresh folder under the temporary folder.
TestPki MakeTestPki();
void RemoveTestPki(const TestPki& pki);

// Clears the proxy variables, so requests go straight to 127.0.0.1.
void ClearProxyVariables();

class LocalHttpServer {
 public:
  using Handler = std::function<ServerReply(const RecordedRequest&)>;
  // Plain HTTP when certFile is empty, else TLS with that certificate.
  explicit LocalHttpServer(Handler handler, std::string certFile = "", std::string keyFile = "");
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int Port() const { return m_port; }
  std::vector<RecordedRequest> Requests() const;

 private:
  void Run();
  void Serve(int fd);

  Handler m_handler;
  void* m_tls = nullptr;  // SSL_CTX
  int m_listen = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;
  std::vector<RecordedRequest> m_requests;
  std::thread m_thread;
};

}  // namespace kel::test
