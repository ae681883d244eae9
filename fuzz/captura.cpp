// The capture of the printer's programmed tables, and every reader of the captured
// buffers, on any answer the driver may write: the first byte picks the kind (0 and
// 9 are no kind), the rest is the answer, up to the whole scratch buffer with no NUL.
#include "FuncoesApoio.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const uint8_t *resposta = nullptr;
size_t tamanhoResposta = 0;

int responde(char *buffer)
{
    std::memcpy(buffer, resposta, std::min(tamanhoResposta, size_t(TamanhoBufferRetorno)));
    return 1;
}

void confere(bool condicao)
{
    if (!condicao)
        std::abort();
}

template <int N> void le(const char (&buffer)[N], int registros, int passo, int largura, int inicio)
{
    for (const QString &r : Registros(buffer, registros, passo, largura))
        confere(!r.isEmpty() && r.size() <= largura && !r.contains(QChar(0)));
    const QString c = Campo(buffer, inicio, largura);
    confere(c.size() <= largura && c.size() <= std::max(0, N - inicio));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    static ecf::Tabela tabela;
    tabela.RetornoAliquotas = responde;
    tabela.VerificaDescricaoFormasPagamento = responde;
    tabela.LerAliquotasComIndice = responde;
    tabela.VerificaTotalizadoresNaoFiscaisEx = responde;
    tabela.VerificaRelatorioGerencialProgMFD = responde;
    tabela.VerificaFormasPagamento = responde;
    tabela.TotaisVenda = responde;
    tabela.VerificaRecebimentoNaoFiscalMFD = responde;
    ecf::Driver = &tabela;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho < 5)
        return 0;
    const unsigned tipo = dados[0] % 10;
    // How a reader walks the buffers: a realistic record count, step and width, and a
    // field start anywhere around the buffers.
    const int registros = dados[1] % 40;
    const int passo = dados[2];
    const int largura = dados[3] % 64;
    const int inicio = int(dados[4]) * 16 - 256;
    resposta = dados + 5;
    tamanhoResposta = tamanho - 5;

    CapturaTabela(tipo);
    confere(TelaHabilitada());

    for (int i = 0; i < 20; ++i) {
        confere(AliquotaCapturada(i).size() <= 4);
        confere(FormaPagamentoCapturada(i).size() <= 16);
    }
    confere(AliquotasCapturadas().size() <= 20);
    confere(FormasPagamentoCapturadas().size() <= 20);
    le(BufferRetorno, registros, passo, largura, inicio);
    le(BufferAliquotas, registros, passo, largura, inicio);
    le(BufferFormasPagamento, registros, passo, largura, inicio);
    le(BufferAliquotasIndice, registros, passo, largura, inicio);
    le(BufferTotalizadoresNF, registros, passo, largura, inicio);
    le(BufferRelatoriosGerenciais, registros, passo, largura, inicio);
    le(BufferTotaisFormasPagamento, registros, passo, largura, inicio);
    le(BufferTotaisVenda, registros, passo, largura, inicio);
    le(BufferRecebimentosNF, registros, passo, largura, inicio);
    return 0;
}
