// The virtual printer's whole state: its programming, its counters, the fiscal day,
// the document in progress and the day's accumulators. It is copied before each
// command, changed by the command and, when the command is accepted, stored as one
// transaction (Banco). Amounts are in cents, quantities in thousandths, texts in UTF-8.
// What grows without bound (the electronic journal, the fiscal memory) lives only in
// the database, never here, so a command costs the same on the first day and the
// thousandth.
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace talorix {

inline constexpr int PosicoesAliquota = 16; // rate positions of the printer
inline constexpr int MaxFormas = 20;        // payment methods
inline constexpr int MaxTotalizadores = 30; // non-fiscal totalizers
inline constexpr int MaxRelatorios = 30;    // management reports

struct Aliquota {
    char tipo = 'T'; // 'T' ICMS, 'S' ISS
    int taxa = 0;    // hundredths of a percent (1800 = 18,00%)

    bool operator==(const Aliquota &) const = default;
};

struct FormaPagamento {
    std::string descricao;
    bool tef = false; // takes a card payment with a linked slip

    bool operator==(const FormaPagamento &) const = default;
};

// The owner's and the printer's identification.
struct Identificacao {
    std::string razaoSocial, nomeFantasia, endereco;
    std::string cnpj, ie, im;
    std::vector<std::string> cliche; // header lines as printed
    int loja = 1, caixa = 1;
    int substituicoesProprietario = 1;
    // The current user's registration: date DDMMYY, time HHMMSS and the CRO then.
    std::string dataCadastro, horaCadastro;
    int croCadastro = 1;
    long long gtCadastro = 0; // the grand total then
    std::string serie, serieMfd;
    std::string marca, modelo, tipo;
    std::string firmware, versaoDll;
    int codigoModelo = 1; // answer of VerificaModeloEcf
    std::string simboloMoeda = "R$";
    std::string moedaSingular = "Real", moedaPlural = "Reais";

    bool operator==(const Identificacao &) const = default;
};

struct CodigoBarras {
    int altura = 162, largura = 2, posicao = 0, fonte = 0, margem = 0;

    bool operator==(const CodigoBarras &) const = default;
};

struct Programacao {
    std::vector<Aliquota> aliquotas; // position i + 1 is index i
    std::vector<FormaPagamento> formas;
    std::vector<std::string> totalizadores; // non-fiscal totalizers, index i + 1
    std::vector<std::string> relatorios;    // management reports, index i + 1
    int casasUnitario = 2, casasQuantidade = 3;
    bool truncamento = false;
    int acaoCorte = 1; // cut paper after the next document: 1 yes, 0 no
    bool horarioVerao = false;
    bool descontoIssPermitido = true; // discounts on services (ISS) are taken
    CodigoBarras codigoBarras;
    std::string cidadeCheque, favorecidoCheque;

    bool operator==(const Programacao &) const = default;
};

struct Contadores {
    int coo = 0;            // document counter, every document
    int ccf = 0;            // fiscal receipts
    int gnf = 0;            // general non-fiscal operations
    int cdc = 0;            // credit/debit slips
    int grg = 0;            // management reports
    int nfc = 0;            // cancelled non-fiscal operations
    int cfc = 0;            // cancelled fiscal receipts
    int cfd = 0;            // fiscal documents other than receipts
    int crz = 0;            // Z reductions
    int cro = 1;            // interventions (the first is the printer's start-up)
    int ncn = 0;            // non-fiscal slips not issued
    int primeiroCooDia = 0; // COO of the day's first document

    bool operator==(const Contadores &) const = default;
};

struct Dia {
    bool aberto = false;                 // a day with movement is running
    bool reducaoPendente = false;        // the day ended (date changed or day closed) without a Z
    std::string dataMovimento;           // DDMMYY of the open day, empty when closed
    std::string dataHoraUltimoDocumento; // DDMMYYHHMMSS

    bool operator==(const Dia &) const = default;
};

struct Item {
    int numero = 0;
    std::string codigo, descricao, unidade;
    std::string aliquota;                  // as given: "T1800", "FF", "01" ...
    int posicao = -1;                      // rate position, -1 for the fixed totalizers
    std::string totalizadorFixo;           // "FF", "II", "NN", "FS", "IS", "NS" when posicao < 0
    char tributo = 'T';                    // 'T' ICMS, 'S' ISS
    long long quantidade = 0;              // thousandths
    long long unitario = 0;                // thousandths of a cent (three decimals of unit price)
    long long total = 0;                   // cents
    long long acrescimo = 0, desconto = 0; // cents
    bool cancelado = false;
    char ultimoAjuste = ' '; // 'A' or 'D': the item's adjustment given last

    bool operator==(const Item &) const = default;
};

struct Pagamento {
    int forma = 0; // index in Programacao::formas
    long long valor = 0;
    std::string mensagem;
    int parcelas = 1;
    bool vinculadoEmitido = false; // a linked slip was issued for it

    bool operator==(const Pagamento &) const = default;
};

enum class TipoDocumento {
    Nenhum,
    CupomFiscal,
    RecebimentoNaoFiscal,
    Vinculado, // linked credit/debit slip
    Gerencial, // management report (also TEF reports)
};

enum class Fase {
    Itens,      // selling items
    Totalizado, // subtotal taken (adjustment done), payments may follow
    Pagamento,  // payments started
    Pago,       // fully paid, waiting for the closing message
};

struct Documento {
    TipoDocumento tipo = TipoDocumento::Nenhum;
    Fase fase = Fase::Itens;
    int coo = 0;
    std::string cpfCnpj, nome, endereco;
    std::vector<Item> itens;
    long long acrescimoSubtotal = 0, descontoSubtotal = 0;
    bool acrescimoSubtotalCancelado = false, descontoSubtotalCancelado = false;
    std::vector<Pagamento> pagamentos;
    std::string textoComplementar; // pending extra description of the next item
    std::string unidadeProxima;    // unit of measure of the next item
    int indiceRelatorio = 0;       // management report in use
    int cooVinculado = 0;          // receipt a linked slip refers to
    int formaVinculada = -1;
    long long valorVinculado = 0;
    int linhas = 0;                  // lines printed in a slip or report
    char ultimoAjusteSubtotal = ' '; // 'A' or 'D': the subtotal adjustment given last

    bool operator==(const Documento &) const = default;
};

// What the day has accumulated since the last Z reduction.
struct Acumuladores {
    std::array<long long, PosicoesAliquota> porAliquota{};    // net sales per rate position
    long long ff = 0, ii = 0, nn = 0, fs = 0, is = 0, ns = 0; // fixed totalizers
    long long descontoIcms = 0, descontoIss = 0;
    long long acrescimoIcms = 0, acrescimoIss = 0;
    long long cancelamentoIcms = 0, cancelamentoIss = 0;
    long long acrescimoNf = 0, descontoNf = 0, cancelamentoNf = 0;
    std::vector<long long> porForma;       // received per payment method
    std::vector<long long> porTotalizador; // non-fiscal amount per totalizer
    std::vector<int> contaTotalizador;     // CON: operations per totalizer
    std::vector<int> contaRelatorio;       // CER: reports per management report
    long long suprimento = 0, sangria = 0;
    long long troco = 0;

    bool operator==(const Acumuladores &) const = default;
};

// Figures of the last finished document, for the "last transaction" queries.
struct UltimoDocumento {
    std::string tipo; // three characters: "CF ", "CNF", "RG ", "CCD", ...
    long long subtotal = 0, pago = 0, acrescimos = 0, descontos = 0;
    long long cancelamentosIcms = 0, cancelamentosIss = 0;
    long long troco = 0;
    std::vector<long long> porForma;   // received per method in the last receipt
    std::vector<Pagamento> pagamentos; // the payments of the last receipt, in order
    bool cancelavel = false;           // the last receipt may still be cancelled
    int coo = 0;
    int ccf = 0;
    std::vector<long long> liquido; // net of the last receipt per rate position, then FF II NN FS IS NS
    bool adicional = false;         // its additional copy was printed

    bool operator==(const UltimoDocumento &) const = default;
};

// The last linked slip and the last non-fiscal receipt, for what may still follow
// them: a second copy, a reprint or the reversal of the slip, the cancellation of the
// receipt. Holds one document's figures at most.
struct UltimoNaoFiscal {
    int cooVinculado = 0;      // COO of the last slip (0: none yet)
    int cooVinculadoFim = 0;   // COO of the last document printed for it (the slip, its copies)
    int cooCupomVinculado = 0; // receipt the slip refers to
    int formaVinculada = -1;
    long long valorVinculado = 0;
    bool segundaVia = false, reimpressao = false, estornado = false;
    bool estornoAberto = false; // the open slip is a reversal
    int cooRecebimento = 0;     // COO of the last non-fiscal receipt finished (0: none or cancelled)
    long long totalRecebimento = 0, acrescimoRecebimento = 0, descontoRecebimento = 0;
    long long trocoRecebimento = 0;
    std::vector<long long> porTotalizador; // what that receipt added per totalizer
    std::vector<int> contaTotalizador;
    std::vector<long long> porForma; // what it received per payment method

    bool operator==(const UltimoNaoFiscal &) const = default;
};

// One Z reduction: a record of the fiscal memory.
struct Reducao {
    int crz = 0, cro = 0, coo = 0, gnf = 0, ccf = 0, grg = 0, cfd = 0, cdc = 0, nfc = 0, cfc = 0;
    int cooInicial = 0;
    std::string dataMovimento;       // DDMMYY
    std::string data, hora;          // DDMMYY, HHMMSS when it was made
    bool manual = true;              // started by command (not automatically)
    long long gtInicial = 0, gt = 0; // grand total before and after the day
    long long vendaBruta = 0;
    Acumuladores ac;
    std::vector<Aliquota> aliquotas;  // the rates at the time
    bool descontoIssPermitido = true; // the setting at the time

    bool operator==(const Reducao &) const = default;
};

struct Estado {
    Identificacao id;
    Programacao prog;
    Contadores cont;
    Dia dia;
    Documento doc;
    Acumuladores ac;
    UltimoDocumento ultimo;
    bool temReducao = false; // ultimaZ holds a reduction
    Reducao ultimaZ;
    long long grandeTotal = 0;
    long long gtInicioDia = 0;
    int cooInicialMfd = 1; // first COO kept in the journal
    bool gavetaAberta = false;
    bool chequeImpresso = false; // a cheque was printed (a copy may be asked for)
    std::string ultimoCheque;    // data of the last cheque printed, for its copy
    int cooGaveta = 0;           // COO current when the drawer opened (closed by the next document)
    int cooAutenticado = 0;      // document the authentications below refer to
    int autenticacoes = 0;       // authentications made of that document
    int cheques = 0;             // cheques printed, numbering the station's cheques
    UltimoNaoFiscal naoFiscal;   // the last slip and non-fiscal receipt
    long long bytesMfd = 0;      // journal bytes used

    bool operator==(const Estado &) const = default;
};

// A new printer as it leaves the factory with its first programming.
Estado NovaImpressora();

// The state stored in sections (the programming, the counters, the document in
// progress ...), so a command stores only the sections it changed: the sections of `e`
// that differ from `antes` (all of them without `antes`), as name and JSON text; an
// empty text is a section to remove.
std::vector<std::pair<std::string, std::string>> SecoesAlteradas(const Estado &e, const Estado *antes);
// The state from its stored sections; a field missing from a section keeps its default
// (a database of an earlier build loads). Gives what is wrong, or an empty text: a
// section missing, a section that is not JSON, a value of the wrong kind, an item of
// the receipt in progress missing.
std::string DesserializaSecoes(const std::vector<std::pair<std::string, std::string>> &secoes, Estado &e);
std::string SerializaReducao(const Reducao &z);
bool DesserializaReducao(const std::string &json, Reducao &z);

} // namespace talorix
