// The test server: one connection at a time, each answered once and closed.
// Sockets time out after a few seconds so a confused client cannot hang it.
#include "tests/import/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace kel::test {

namespace {

EVP_PKEY* NewKey() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  if (key == nullptr) throw std::runtime_error("test key");
  return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (ext == nullptr) throw std::runtime_error("test certificate extension");
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

X509* NewCert(EVP_PKEY* key, EVP_PKEY* signer, X509* issuer, const char* cn, const char* san, long serial) {
  X509* cert = X509_new();
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
  X509* issuerCert = issuer != nullptr ? issuer : cert;
  X509_set_issuer_name(cert, X509_get_subject_name(issuerCert));
  if (san == nullptr) {
    AddExtension(cert, issuerCert, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert, issuerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(cert, issuerCert, NID_basic_constraints, "CA:FALSE");
    AddExtension(cert, issuerCert, NID_subject_alt_name, san);
    AddExtension(cert, issuerCert, NID_ext_key_usage, "serverAuth");
  }
  AddExtension(cert, issuerCert, NID_subject_key_identifier, "hash");
  X509_sign(cert, signer, EVP_sha256());
  return cert;
}

void WritePem(const std::string& path, X509* cert, EVP_PKEY* key) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) throw std::runtime_error("test pem " + path);
  if (cert != nullptr) PEM_write_X509(f, cert);
  if (key != nullptr) PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
}

void WriteLeaf(const std::string& certPath, const std::string& keyPath, EVP_PKEY* caKey, X509* ca,
               const char* san, long serial) {
  EVP_PKEY* key = NewKey();
  X509* cert = NewCert(key, caKey, ca, "test server", san, serial);
  WritePem(certPath, cert, nullptr);
  WritePem(keyPath, nullptr, key);
  X509_free(cert);
  EVP_PKEY_free(key);
}

bool SendAll(int fd, SSL* ssl, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    int n = ssl != nullptr ? SSL_write(ssl, data.data() + sent, static_cast<int>(data.size() - sent))
                           : static_cast<int>(::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL));
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

int Receive(int fd, SSL* ssl, char* buffer, int size) {
  return ssl != nullptr ? SSL_read(ssl, buffer, size) : static_cast<int>(::recv(fd, buffer, size, 0));
}

std::size_t ContentLength(const std::string& head) {
  std::string lower;
  for (char c : head) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  std::size_t at = lower.find("\r\ncontent-length:");
  if (at == std::string::npos) return 0;
  return static_cast<std::size_t>(std::strtoul(head.c_str() + at + 17, nullptr, 10));
}

}  // namespace

void ClearProxyVariables() {
  for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                           "no_proxy", "NO_PROXY"}) {
    unsetenv(name);
  }
}

ServerReply ServerReply::Status(int status, const std::string& body, const std::string& extraHeaders) {
  ServerReply reply;
  reply.raw = "HTTP/1.0 " + std::to_string(status) + " Status\r\nContent-Length: " + std::to_string(body.size()) +
              "\r\n" + extraHeaders + "Connection: close\r\n\r\n" + body;
  return reply;
}

TestPki MakeTestPki() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quv-pki-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("test pki folder");
  TestPki pki;
  pki.folder = pattern;
  auto file = [&](const char* name) { return pki.folder + "/" + name; };
  pki.caFile = file("ca.pem");
  pki.serverCert = file("server.pem");
  pki.serverKey = file("server.key");
  pki.wrongHostCert = file("wrong.pem");
  pki.wrongHostKey = file("wrong.key");
  pki.untrustedCert = file("untrusted.pem");
  pki.untrustedKey = file("untrusted.key");

  EVP_PKEY* caKey = NewKey();
  X509* ca = NewCert(caKey, caKey, nullptr, "quv test authority", nullptr, 1);
  WritePem(pki.caFile, ca, nullptr);
  WriteLeaf(pki.serverCert, pki.serverKey, caKey, ca, "IP:127.0.0.1,DNS:localhost", 2);
  WriteLeaf(pki.wrongHostCert, pki.wrongHostKey, caKey, ca, "DNS:services.other.example", 3);
  EVP_PKEY* otherKey = NewKey();
  X509* other = NewCert(otherKey, otherKey, nullptr, "another authority", nullptr, 1);
  WriteLeaf(pki.untrustedCert, pki.untrustedKey, otherKey, other, "IP:127.0.0.1,DNS:localhost", 2);
  X509_free(other);
  EVP_PKEY_free(otherKey);
  X509_free(ca);
  EVP_PKEY_free(caKey);
  return pki;
}

void RemoveTestPki(const TestPki& pki) {
  std::error_code ignored;
  std::filesystem::remove_all(pki.folder, ignored);
}

LocalHttpServer::LocalHttpServer(Handler handler, std::string certFile, std::string keyFile)
    : m_handler(std::move(handler)) {
  // TLS writes to a client that hung up must fail, not end the test.
  std::signal(SIGPIPE, SIG_IGN);
  if (!certFile.empty()) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (ctx == nullptr || SSL_CTX_use_certificate_file(ctx, certFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
      SSL_CTX_free(ctx);
      throw std::runtime_error("test server certificate");
    }
    m_tls = ctx;
  }
  m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listen, 8) != 0) {
    throw std::runtime_error("test server socket");
  }
  socklen_t size = sizeof address;
  ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &size);
  m_port = ntohs(address.sin_port);
  m_thread = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer() {
  m_stop = true;
  m_thread.join();
  ::close(m_listen);
  SSL_CTX_free(static_cast<SSL_CTX*>(m_tls));
}

std::vector<RecordedRequest> LocalHttpServer::Requests() const {
  std::lock_guard lock(m_mutex);
  return m_requests;
}

void LocalHttpServer::Run() {
  while (!m_stop) {
    pollfd waiting{m_listen, POLLIN, 0};
    if (::poll(&waiting, 1, 50) <= 0) continue;
    int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    Serve(fd);
    ::close(fd);
  }
}

void LocalHttpServer::Serve(int fd) {
  SSL* ssl = nullptr;
  if (m_tls != nullptr) {
    ssl = SSL_new(static_cast<SSL_CTX*>(m_tls));
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) != 1) {
      // The client refused our certificate: that is what some tests want.
      SSL_free(ssl);
      ERR_clear_error();
      return;
    }
  }
  RecordedRequest request;
  std::string data;
  char buffer[4096];
  std::size_t headEnd = std::string::npos;
  while (headEnd == std::string::npos) {
    int n = Receive(fd, ssl, buffer, sizeof buffer);
    if (n <= 0) break;
    data.append(buffer, static_cast<std::size_t>(n));
    headEnd = data.find("\r\n\r\n");
  }
  if (headEnd != std::string::npos) {
    request.head = data.substr(0, headEnd + 2);
    request.body = data.substr(headEnd + 4);
    std::size_t length = ContentLength(request.head);
    while (request.body.size() < length) {
      int n = Receive(fd, ssl, buffer, sizeof buffer);
      if (n <= 0) break;
      request.body.append(buffer, static_cast<std::size_t>(n));
    }
    {
      std::lock_guard lock(m_mutex);
      m_requests.push_back(request);
    }
    ServerReply reply = m_handler(request);
    if (reply.mode == ServerReply::Mode::Silent) {
      auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!m_stop && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    } else {
      SendAll(fd, ssl, reply.raw);
    }
  }
  if (ssl != nullptr) {
    SSL_shutdown(ssl);
    SSL_free(ssl);
  }
}

}  // namespace kel::test
