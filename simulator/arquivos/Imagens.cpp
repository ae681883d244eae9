// The binary images of the software, the fiscal memory and the journal, and the text
// form of a journal image.
//
// Every image is:
//   header, 64 bytes: magic (4: "TXSB" software, "TXMF" fiscal memory, "TXMD" journal),
//     format version (2, little-endian, 1), header size (2, 64), printer serial (20),
//     journal serial (20), date DDMMYY (6) and time HHMMSS (6) of the download, the
//     kind of range (1: '0' whole, '1' dates, '2' COO; NUL for the other images), 3
//     zero bytes; texts in 1252, NUL-padded;
//   records: each a payload length (4, little-endian) and the payload;
//   trailer, 8 bytes: the number of records (4) and the CRC-32 (IEEE 802.3, 4) of the
//     records area (lengths and payloads).
#include "arquivos/Arquivos.h"

#include "Caminhos.h"
#include "execucao/Papel.h"
#include "formatos/Cp1252.h"
#include "formatos/Valores.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace talorix::arquivos {

namespace fs = std::filesystem;

namespace {

uint32_t Crc32(uint32_t crc, std::string_view b)
{
    // Eight tables: eight bytes a step.
    static const auto tabelas = [] {
        std::array<std::array<uint32_t, 256>, 8> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        for (uint32_t i = 0; i < 256; ++i)
            for (size_t k = 1; k < 8; ++k)
                t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
        return t;
    }();
    crc = ~crc;
    const auto *p = reinterpret_cast<const unsigned char *>(b.data());
    size_t n = b.size();
    for (; n >= 8; p += 8, n -= 8) {
        const uint32_t a =
            crc ^ (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
        crc = tabelas[7][a & 0xFF] ^ tabelas[6][(a >> 8) & 0xFF] ^ tabelas[5][(a >> 16) & 0xFF] ^
              tabelas[4][a >> 24] ^ tabelas[3][p[4]] ^ tabelas[2][p[5]] ^ tabelas[1][p[6]] ^ tabelas[0][p[7]];
    }
    for (; n > 0; ++p, --n)
        crc = tabelas[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::string U16(unsigned v)
{
    return {char(v & 0xFF), char((v >> 8) & 0xFF)};
}
std::string U32(uint32_t v)
{
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
}
uint32_t LeU32(std::string_view b, size_t p)
{
    return uint32_t((unsigned char)b[p]) | uint32_t((unsigned char)b[p + 1]) << 8 |
           uint32_t((unsigned char)b[p + 2]) << 16 | uint32_t((unsigned char)b[p + 3]) << 24;
}

// `s` in 1252, cut or NUL-padded to `n` bytes.
std::string Fixo(std::string_view utf8, size_t n)
{
    std::string r = Cp1252DeUtf8(utf8).substr(0, n);
    r.resize(n, '\0');
    return r;
}

constexpr size_t TamanhoCabecalho = 64;
constexpr uint32_t MaiorRegistro = 64u << 20; // a longer record is a corrupt file

class GravaImagem {
public:
    GravaImagem(Arquivo &a, const char *magia, const Estado &e, char faixa = '\0') : a_(a)
    {
        a_.Bytes(std::string(magia, 4) + U16(1) + U16(TamanhoCabecalho) + Fixo(e.id.serie, 20) +
                 Fixo(e.id.serieMfd, 20) + Fixo(Hoje(), 6) + Fixo(Agora(), 6) + faixa + std::string(3, '\0'));
    }
    // A record of the pieces given, one after the other.
    void Registro(std::initializer_list<std::string_view> partes)
    {
        size_t tamanho = 0;
        for (std::string_view p : partes)
            tamanho += p.size();
        const std::string n = U32(uint32_t(tamanho));
        crc_ = Crc32(crc_, n);
        a_.Bytes(n);
        for (std::string_view p : partes) {
            crc_ = Crc32(crc_, p);
            a_.Bytes(p);
        }
        ++registros_;
    }
    void Registro(std::string_view payload) { Registro({payload}); }
    void Fecha() { a_.Bytes(U32(registros_) + U32(crc_)); }
    uint32_t registros() const { return registros_; }

private:
    Arquivo &a_;
    uint32_t crc_ = 0, registros_ = 0;
};

std::string SemNul(std::string_view b)
{
    return Utf8De1252(b.substr(0, std::min(b.size(), b.find('\0'))));
}

// A journal record as an image record: COO (4), date (6), time (6), the kind's length
// (1) and the kind, the printed text's length (4) and text, the meaning's length (4)
// and JSON; texts in UTF-8.
void GravaRegistroMfd(GravaImagem &g, const RegistroMfd &r)
{
    const std::string_view tipo = std::string_view(r.tipo).substr(0, 255);
    const std::string cabecalho = U32(uint32_t(std::max(r.coo, 0))) + Fixo(r.data, 6) + Fixo(r.hora, 6) +
                                  char(tipo.size()) + std::string(tipo) + U32(uint32_t(r.texto.size()));
    const std::string nd = U32(uint32_t(r.dados.size()));
    g.Registro({cabecalho, r.texto, nd, r.dados});
}

std::optional<RegistroMfd> RegistroMfdDe(std::string_view b)
{
    RegistroMfd r;
    size_t p = 0;
    auto texto = [&](size_t n, std::string &s) {
        if (b.size() - p < n)
            return false;
        s.assign(b.substr(p, n));
        p += n;
        return true;
    };
    if (b.size() < 17)
        return std::nullopt;
    r.coo = int(LeU32(b, 0) & 0x7FFFFFFF);
    r.data = SemNul(b.substr(4, 6));
    r.hora = SemNul(b.substr(10, 6));
    p = 16;
    const size_t nt = (unsigned char)b[p++];
    if (!texto(nt, r.tipo) || b.size() - p < 4)
        return std::nullopt;
    const uint32_t nx = LeU32(b, p);
    p += 4;
    if (!texto(nx, r.texto) || b.size() - p < 4)
        return std::nullopt;
    const uint32_t nd = LeU32(b, p);
    p += 4;
    if (!texto(nd, r.dados) || p != b.size())
        return std::nullopt;
    return r;
}

// DownloadSB(file): the software image: a description record ("MARCA=...", "MODELO=",
// "TIPO=", "VERSAO=", "DATA=", "HORA=", "BIBLIOTECA=", "SERIE=" lines ending in CR LF)
// and a 4096-byte code block.
int DownloadSB(Operacao &op)
{
    const Estado &e = op.e;
    const std::optional<std::string> caminho = Caminho(op, 0);
    if (!caminho)
        return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
    Arquivo a(*caminho);
    if (!a.aberto())
        return a.Recusa(op);
    GravaImagem g(a, "TXSB", e);
    g.Registro(Cp1252DeUtf8("MARCA=" + e.id.marca + "\r\nMODELO=" + e.id.modelo + "\r\nTIPO=" + e.id.tipo +
                            "\r\nVERSAO=" + e.id.firmware + "\r\nDATA=" + DataSoftware +
                            "\r\nHORA=" + HoraSoftware + "\r\nBIBLIOTECA=" + e.id.versaoDll +
                            "\r\nSERIE=" + e.id.serie + "\r\n"));
    // The code block: the same bytes for the same firmware version.
    std::string codigo(4096, '\0');
    uint32_t x = Crc32(0, e.id.firmware + e.id.modelo);
    for (char &c : codigo) {
        x = x * 1664525u + 1013904223u;
        c = char(x >> 24);
    }
    g.Registro(codigo);
    g.Fecha();
    return a.Conclui() ? 1 : op.Recusa(st3::ComandoNaoEfetivado);
}

// DownloadMF(file): the whole fiscal memory. A printer without reductions gives an
// image with no records.
int DownloadMF(Operacao &op)
{
    const std::optional<std::string> caminho = Caminho(op, 0);
    if (!caminho)
        return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
    Arquivo a(*caminho);
    if (!a.aberto())
        return a.Recusa(op);
    GravaMemoriaFiscal(op, a);
    return a.Conclui() ? 1 : op.Recusa(st3::ComandoNaoEfetivado);
}

// Writes the journal records of range `f` as an image into `a`; gives the number of
// records. The header keeps the kind of range.
uint32_t GravaFitaDetalhe(Operacao &op, Arquivo &a, const Faixa &f)
{
    GravaImagem g(a, "TXMD", op.e, f.tipo == Faixa::Data ? '1' : f.tipo == Faixa::Coo ? '2' : '0');
    PercorreMfd(op.banco(), op.e, f, [&](const RegistroMfd &r) { GravaRegistroMfd(g, r); });
    g.Fecha();
    return g.registros();
}

// DownloadMFD(file, kind, start, end, "0"): the journal records of the range. A
// download of the journal is an emission of it: it counts in the CFD.
int DownloadMFD(Operacao &op)
{
    const std::optional<std::string> caminho = Caminho(op, 0);
    if (!caminho)
        return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
    Faixa f;
    if (LeFaixaDownload(op, op.texto(1), op.texto(2), op.texto(3), f) != 1)
        return Recusado;
    Arquivo a(*caminho);
    if (!a.aberto())
        return a.Recusa(op);
    if (GravaFitaDetalhe(op, a, f) == 0)
        return op.Recusa(st3::SemDadosMfd);
    if (!a.Conclui())
        return op.Recusa(st3::ComandoNaoEfetivado);
    op.e.cont.cfd = op.e.cont.cfd >= 999999 ? 1 : op.e.cont.cfd + 1;
    return 1;
}

// FormatoDadosMFD(image, file, "0", kind, start, end, "0"): the text form of a journal
// image, for the range: a header naming the printer, the download and the range, then
// every document's printed text in order.
int FormatoDadosMFD(Operacao &op)
{
    const std::optional<std::string> origem = Caminho(op, 0), destino = Caminho(op, 1);
    if (!origem || !destino)
        return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
    Faixa f;
    if (LeFaixaDownload(op, op.texto(3), op.texto(4), op.texto(5), f) != 1)
        return Recusado;
    Arquivo a(*destino);
    if (!a.aberto())
        return a.Recusa(op);
    std::string imagem = ecf::MapeiaCaminho(*origem);
    const Destino situacao = ExaminaDestino(imagem);
    if (situacao == Destino::Livre)
        return op.Recusa(st3::MfdAusente);
    if (situacao == Destino::NaoArquivo)
        return op.Recusa(st3::ComandoNaoEfetivado, st2::TipoParametro);

    // The console downloads the whole journal once and formats that image from then on;
    // an image of this printer's whole journal that lacks documents printed since is
    // brought up to date first, so the text shows the journal as it is. The new image
    // takes the old one's place only when the text is written.
    std::unique_ptr<Arquivo> nova;
    {
        CabecalhoImagem cab;
        int ultimo = 0;
        const Leitura l = LeImagem(imagem, "TXMD", cab, [&](std::string_view b) {
            const std::optional<RegistroMfd> r = RegistroMfdDe(b);
            if (r)
                ultimo = std::max(ultimo, r->coo);
            return r.has_value();
        });
        if (l == Leitura::Ok && cab.faixa == '0' && cab.serie == op.e.id.serie && ultimo < op.e.cont.coo &&
            situacao == Destino::Arquivo) {
            nova = std::make_unique<Arquivo>(*origem);
            if (!nova->aberto())
                return nova->Recusa(op);
            GravaFitaDetalhe(op, *nova, {});
            if (!nova->Termina())
                return op.Recusa(st3::ComandoNaoEfetivado);
            imagem = nova->temporario();
        }
    }
    CabecalhoImagem cab;
    int n = 0;
    bool cabecalho = false;
    const Leitura l = LeImagem(imagem, "TXMD", cab, [&](std::string_view b) {
        const std::optional<RegistroMfd> r = RegistroMfdDe(b);
        if (!r)
            return false;
        if (!f.contem(*r))
            return true;
        if (!cabecalho) {
            a.Texto(Centro("MEMÓRIA DE FITA-DETALHE") + Linha("ECF FAB: " + cab.serie) +
                    Linha("MFD: " + cab.serieMfd) +
                    Linha("DOWNLOAD: " + DataImpressa(cab.data) + " " + HoraImpressa(cab.hora)) +
                    Linha("FAIXA: " + f.descricao()) + Traco('='));
            cabecalho = true;
        }
        a.Texto(r->texto);
        ++n;
        return true;
    });
    if (l == Leitura::Ausente)
        return op.Recusa(st3::MfdAusente);
    if (l != Leitura::Ok)
        return op.Recusa(st3::ComandoNaoEfetivado, st2::TipoParametro);
    if (n == 0)
        return op.Recusa(st3::SemDadosMfd);
    if (nova && !nova->Conclui())
        return op.Recusa(st3::ComandoNaoEfetivado);
    return a.Conclui() ? 1 : op.Recusa(st3::ComandoNaoEfetivado);
}

} // namespace

void GravaMemoriaFiscal(Operacao &op, Arquivo &a)
{
    GravaImagem g(a, "TXMF", op.e);
    PercorreReducoes(op.banco(), {}, [&](const Reducao &z) { g.Registro(SerializaReducao(z)); });
    g.Fecha();
}

Leitura LeImagem(const std::string &real, const char *magia, CabecalhoImagem &cab,
                 const std::function<bool(std::string_view)> &fn)
{
    const Destino d = ExaminaDestino(real);
    if (d == Destino::Livre)
        return Leitura::Ausente;
    if (d == Destino::NaoArquivo)
        return Leitura::NaoArquivo;
    std::error_code ec;
    const uintmax_t tamanho = fs::file_size(real, ec);
    if (ec || tamanho < TamanhoCabecalho + 8 || tamanho > (uintmax_t(1) << 40))
        return Leitura::Corrompido;
    // Opened without waiting, and read only when it is still a regular file.
    const int fd = ::open(real.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return Leitura::NaoArquivo;
    }
    std::unique_ptr<FILE, int (*)(FILE *)> f(fd >= 0 ? ::fdopen(fd, "rb") : nullptr, std::fclose);
    if (!f) {
        if (fd >= 0)
            ::close(fd);
        return Leitura::Ausente;
    }
    auto le = [&](size_t n, std::string &b) {
        b.resize(n);
        return n == 0 || std::fread(b.data(), 1, n, f.get()) == n;
    };
    std::string h;
    if (!le(TamanhoCabecalho, h) || h.compare(0, 4, magia, 4) != 0 || h[4] != 1 || h[5] != 0)
        return Leitura::Corrompido;
    const size_t inicio = size_t((unsigned char)h[6]) | size_t((unsigned char)h[7]) << 8;
    if (inicio < TamanhoCabecalho || inicio > tamanho - 8)
        return Leitura::Corrompido;
    cab = {SemNul(std::string_view(h).substr(8, 20)), SemNul(std::string_view(h).substr(28, 20)),
           SemNul(std::string_view(h).substr(48, 6)), SemNul(std::string_view(h).substr(54, 6)), h[60]};
    const uintmax_t fimRegistros = tamanho - 8;

    // First pass: the structure and the CRC, reading in pieces; second: the records.
    for (int passo = 0; passo < 2; ++passo) {
        if (std::fseek(f.get(), long(inicio), SEEK_SET) != 0)
            return Leitura::Corrompido;
        uintmax_t p = inicio;
        uint32_t crc = 0, n = 0;
        std::string b;
        while (p < fimRegistros) {
            if (fimRegistros - p < 4 || !le(4, b))
                return Leitura::Corrompido;
            const uint32_t len = LeU32(b, 0);
            p += 4;
            if (len > MaiorRegistro || len > fimRegistros - p)
                return Leitura::Corrompido;
            if (passo == 0) {
                crc = Crc32(crc, b);
                for (uint32_t resta = len; resta > 0;) {
                    const uint32_t k = std::min<uint32_t>(resta, 1u << 16);
                    if (!le(k, b))
                        return Leitura::Corrompido;
                    crc = Crc32(crc, b);
                    resta -= k;
                }
            } else {
                if (!le(len, b))
                    return Leitura::Corrompido;
                if (!fn(b))
                    return Leitura::Corrompido;
            }
            p += len;
            ++n;
        }
        if (passo == 0) {
            std::string t;
            if (!le(8, t) || LeU32(t, 0) != n || LeU32(t, 4) != crc)
                return Leitura::Corrompido;
        }
    }
    return Leitura::Ok;
}

void RegistraImagens()
{
    using ecf::Id;
    Registra(Id::DownloadSB, DownloadSB, Tipo::Consulta);
    // A command: a download of the journal counts in the printer's CFD.
    Registra(Id::DownloadMFD, DownloadMFD, Tipo::Comando);
    Registra(Id::DownloadMF, DownloadMF, Tipo::Consulta);
    Registra(Id::FormatoDadosMFD, FormatoDadosMFD, Tipo::Consulta);
}

} // namespace talorix::arquivos
