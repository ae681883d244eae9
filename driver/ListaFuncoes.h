// The functions of the fiscal printer driver library, each with the kinds of its
// arguments in order (see TiposArgumento.h). This list is the only place where the
// library's signatures are written: the console's table, the binding by name, the
// bundled library's exports, the test fake and the trace are all built from it.
//
//   T  text in          I  integer in          N  integer out
//   O<n>  text out of n characters (buffer n + 1)      R  text out by reference
//
// The kinds are written unqualified: expand the list inside namespace ecf, or where
// ecf::T, I, N, O and R are visible. Rows are grouped by the part of the program
// that calls them.
#pragma once
#include "TiposArgumento.h"

// clang-format off
#define ECF_FUNCOES(X) \
    /* serial port */ \
    X(AbrePortaSerial) /* sem argumentos */ \
    X(FechaPortaSerial) /* sem argumentos */ \
    /* printer status after a failed command */ \
    X(RetornoImpressoraMFD, N, N, N, N) /* ACK, ST1, ST2, ST3 */ \
    /* programmed tables, each answer written into the 3024-byte scratch buffer */ \
    X(RetornoAliquotas, O<3023>) /* BufferRetorno: codigos das aliquotas */ \
    X(VerificaDescricaoFormasPagamento, O<3023>) /* BufferRetorno: descricoes das formas de pagamento */ \
    X(LerAliquotasComIndice, O<3023>) /* BufferRetorno: tipo, indice e taxa das aliquotas */ \
    X(VerificaTotalizadoresNaoFiscaisEx, O<3023>) /* BufferRetorno: totalizadores nao fiscais */ \
    X(VerificaRelatorioGerencialProgMFD, O<3023>) /* BufferRetorno: relatorios gerenciais programados */ \
    X(VerificaFormasPagamento, O<3023>) /* BufferRetorno: totais das formas de pagamento */ \
    X(TotaisVenda, O<3023>) /* BufferRetorno: totais de venda e tributacao */ \
    X(VerificaRecebimentoNaoFiscalMFD, O<3023>) /* BufferRetorno: totais dos recebimentos nao fiscais */ \
    /* receipt opening and consumer identification */ \
    X(AbreCupom, T) /* CpfCnpj */ \
    X(AbreCupomMFD, T, T, T) /* CpfCnpj, NomeConsumidor, EnderecoConsumidor */ \
    X(IdentificaConsumidor, T, T, T) /* NomeConsumidor, EnderecoConsumidor, CpfCnpj */ \
    /* item sale */ \
    X(AumentaDescricaoItem, T) /* TextoComplementar */ \
    X(UsaUnidadeMedida, T) /* UnidadeMedida */ \
    X(VendeItem, T, T, T, T, T, I, T, T, T) /* CodigoItem, DescricaoItem, Aliquota, TipoQuantidade, Quantidade, CasasDecimais, ValorUnitario, TipoAcrescimoDesconto, ValorAcrescimoDesconto */ \
    X(VendeItemTresDecimais, T, T, T, T, T, T, T) /* CodigoItem, DescricaoItem, Aliquota, Quantidade, ValorUnitario, TipoAcrescimoDesconto, AcrescimoDescontoItem */ \
    X(VendeItemDepartamento, T, T, T, T, T, T, T, T, T) /* CodigoItem, DescricaoItem, Aliquota, ValorUnitario, Quantidade, ValorAcrescimo, ValorAcrescimoDesconto, IndiceDepartamento, UnidadeMedida */ \
    /* item adjustments and cancellations */ \
    X(DescontoSobreItemVendido, T, T, T) /* NumeroItem, TipoAcrescimoDesconto, ValorAcrescimoDesconto */ \
    X(AcrescimoDescontoItemMFD, T, T, T, T) /* NumeroItem, AcrescimoOuDesconto, TipoAcrescimoDesconto, ValorAcrescimoDesconto */ \
    X(CancelaItemAnterior) /* sem argumentos */ \
    X(CancelaItemGenerico, T) /* NumeroItem */ \
    X(CancelaAcrescimoDescontoItemMFD, T, T) /* AcrescimoOuDesconto, NumeroItem */ \
    X(CancelaAcrescimoDescontoSubtotalMFD, T) /* AcrescimoOuDesconto */ \
    /* receipt closing and payment */ \
    X(IniciaFechamentoCupom, T, T, T) /* AcrescimoOuDesconto, TipoAcrescimoDesconto, ValorAcrescimoDesconto */ \
    X(IniciaFechamentoCupomMFD, T, T, T, T) /* AcrescimoOuDesconto, TipoAcrescimoDesconto, ValorAcrescimo, ValorAcrescimoDesconto */ \
    X(AcrescimoDescontoSubtotalMFD, T, T, T) /* AcrescimoOuDesconto, TipoAcrescimoDesconto, ValorAcrescimoDesconto */ \
    X(TotalizaCupomMFD) /* sem argumentos */ \
    X(EfetuaFormaPagamento, T, T) /* FormaPagamento, Valor */ \
    X(EfetuaFormaPagamentoDescricaoForma, T, T, T) /* FormaPagamento, Valor, Mensagem */ \
    X(EfetuaFormaPagamentoMFD, T, T, T, T) /* FormaPagamento, Valor, Indice (parcelas), Mensagem */ \
    X(TerminaFechamentoCupom, T) /* TextoComplementar */ \
    X(FechaCupom, T, T, T, T, T, T) /* FormaPagamento, AcrescimoOuDesconto, TipoAcrescimoDesconto, ValorAcrescimoDesconto, Valor, Mensagem */ \
    X(FechaCupomResumido, T, T) /* FormaPagamento, Mensagem */ \
    /* receipt cancellation, payment reversal and printer options */ \
    X(AtivaDesativaCorteProximoMFD, I) /* AcaoCorte */ \
    X(CupomAdicionalMFD) /* sem argumentos */ \
    X(ProgramaArredondamento) /* sem argumentos */ \
    X(ProgramaTruncamento) /* sem argumentos */ \
    X(CancelaCupom) /* sem argumentos */ \
    X(CancelaCupomMFD, T, T, T) /* CpfCnpj, NomeConsumidor, EnderecoConsumidor */ \
    X(EstornoFormasPagamento, T, T, T) /* FormaOrigem, FormaDestino, Valor */ \
    /* linked credit and debit slips */ \
    X(AbreComprovanteNaoFiscalVinculado, T, T, T) /* FormaPagamentoVinculado, ValorVinculado, NumeroCupom */ \
    X(AbreComprovanteNaoFiscalVinculadoMFD, T, T, T, T, T, T) /* FormaPagamentoVinculado, ValorVinculado, NumeroCupom, CpfCnpj, NomeConsumidor, EnderecoConsumidor */ \
    X(UsaComprovanteNaoFiscalVinculadoTEF, T) /* Mensagem */ \
    X(FechaComprovanteNaoFiscalVinculado) /* sem argumentos */ \
    X(SegundaViaNaoFiscalVinculadoMFD) /* sem argumentos */ \
    X(ReimpressaoNaoFiscalVinculadoMFD) /* sem argumentos */ \
    X(EstornoNaoFiscalVinculadoMFD, T, T, T) /* CpfCnpj, NomeConsumidor, EnderecoConsumidor */ \
    /* card responses and card-payment reports */ \
    X(TEF_ImprimirRespostaCartao, T, T, T, T) /* Mensagem (caminho do arquivo de resposta), FormaPagamentoVinculado, sempre "0", ValorVinculado */ \
    X(TEF_FechaRelatorio) /* sem argumentos */ \
    X(RelatorioGerencialTEF, T) /* Mensagem */ \
    X(UsaRelatorioGerencialMFDTEF, T) /* Mensagem */ \
    /* non-fiscal receipts, supply and withdrawal */ \
    X(Suprimento, T, T) /* Valor, FormaPagamento */ \
    X(Sangria, T) /* Valor */ \
    X(AbreRecebimentoNaoFiscalMFD, T, T, T) /* CpfCnpj, NomeConsumidor, EnderecoConsumidor */ \
    X(AbreRecebimentoNaoFiscal, T, T, T, T, T, T) /* NumeroItem (indice do totalizador), AcrescimoOuDesconto, TipoAcrescimoDesconto, ValorAcrescimoDesconto, Valor, sempre nulo */ \
    X(RecebimentoNaoFiscal, T, T, T) /* Indice, Valor, FormaPagamento */ \
    X(EfetuaRecebimentoNaoFiscalMFD, T, T) /* Indice, Valor */ \
    X(CancelaItemNaoFiscalMFD, T) /* NumeroItem */ \
    X(AcrescimoItemNaoFiscalMFD, T, T, T, T) /* NumeroItem, AcrescimoOuDesconto, TipoAcrescimoDesconto, ValorAcrescimoDesconto */ \
    X(AcrescimoDescontoSubtotalRecebimentoMFD, T, T, T) /* AcrescimoOuDesconto, TipoAcrescimoDesconto, ValorAcrescimoDesconto */ \
    X(TotalizaRecebimentoMFD) /* sem argumentos */ \
    X(FechaRecebimentoNaoFiscalMFD, T) /* TextoComplementar */ \
    X(IniciaFechamentoRecebimentoNaoFiscalMFD, T, T, T, T) /* AcrescimoOuDesconto, TipoAcrescimoDesconto, ValorAcrescimo, ValorAcrescimoDesconto */ \
    X(CancelaRecebimentoNaoFiscalMFD, T, T, T) /* CpfCnpj, NomeConsumidor, EnderecoConsumidor */ \
    /* management reports */ \
    X(AbreRelatorioGerencial) /* sem argumentos */ \
    X(AbreRelatorioGerencialMFD, T) /* IndiceRelatorio */ \
    X(EnviarTextoCNF, T) /* Mensagem */ \
    X(RelatorioGerencial, T) /* Mensagem */ \
    X(UsaRelatorioGerencialMFD, T) /* Mensagem */ \
    X(FechaRelatorioGerencial) /* sem argumentos */ \
    X(FechaRelatorioXouZ) /* sem argumentos */ \
    /* day opening, X reading, Z reduction and day closing */ \
    X(AberturaDoDia, T, T) /* Valor, FormaPagamento */ \
    X(LeituraX) /* sem argumentos */ \
    X(ReducaoZ, T, T) /* Data, Hora */ \
    X(FechamentoDoDia) /* sem argumentos */ \
    /* fiscal memory readings, printed or written to a file */ \
    X(LeituraMemoriaFiscalData, T, T) /* DataInicial, DataFinal */ \
    X(LeituraMemoriaFiscalDataMFD, T, T, T) /* DataInicial, DataFinal, TipoLeitura */ \
    X(LeituraMemoriaFiscalReducao, T, T) /* ReducaoInicial, ReducaoFinal */ \
    X(LeituraMemoriaFiscalReducaoMFD, T, T, T) /* ReducaoInicial, ReducaoFinal, TipoLeitura */ \
    X(LeituraXSerial) /* sem argumentos */ \
    X(LeituraMemoriaFiscalSerialData, T, T) /* DataInicial, DataFinal */ \
    X(LeituraMemoriaFiscalSerialDataMFD, T, T, T) /* DataInicial, DataFinal, TipoLeitura */ \
    X(LeituraMemoriaFiscalSerialReducao, T, T) /* ReducaoInicial, ReducaoFinal */ \
    X(LeituraMemoriaFiscalSerialReducaoMFD, T, T, T) /* ReducaoInicial, ReducaoFinal, TipoLeitura */ \
    /* ECF status screen */ \
    X(FlagsFiscais, N) /* Flags */ \
    X(RetornoImpressora, N, N, N) /* ACK, ST1, ST2 */ \
    X(FlagsFiscais3MFD, N) /* Flags */ \
    X(VerificaTipoImpressora, N) /* TipoImpressora */ \
    X(StatusEstendidoMFD, N) /* StatusEstendido */ \
    X(StatusCupomFiscal, O<1>) /* Status */ \
    X(StatusRelatorioGerencial, O<1>) /* Status */ \
    X(StatusComprovanteNaoFiscalVinculado, O<1>) /* Status */ \
    X(VerificaModeloEcf) /* sem argumentos; o retorno traz o codigo do modelo */ \
    X(VerificaHorarioVerao, O<1>) /* HorarioVerao */ \
    X(VerificaZPendente, O<1>) /* ZPendente */ \
    X(VerificaDiaAberto, O<1>) /* DiaAberto */ \
    X(VerificaFlagCorteMFD, O<1>) /* FlagCorte */ \
    X(GeraRFD, O<100>) /* DadosRFD */ \
    /* programming status */ \
    X(RetornaTipoEcf, O<2>) /* TipoEcf */ \
    X(VersaoDll, O<10>) /* Versao */ \
    X(VersaoFirmware, O<4>) /* Versao */ \
    X(NumeroSerieMFD, O<20>) /* NumeroSerie */ \
    X(NumeroSerieMemoriaMFD, O<20>) /* NumeroSerieMFD */ \
    X(MarcaModeloTipoImpressoraMFD, O<15>, O<20>, O<7>) /* Marca, Modelo, Tipo */ \
    X(CGC_IE, O<20>, O<18>) /* CGC, IE */ \
    X(CNPJMFD, O<20>) /* CNPJ */ \
    X(InscricaoEstadualMFD, O<20>) /* InscricaoEstadual */ \
    X(InscricaoMunicipalMFD, O<20>) /* InscricaoMunicipal */ \
    X(NumeroSubstituicoesProprietario, O<5>) /* Substituicoes */ \
    X(SimboloMoeda, O<3>) /* Simbolo */ \
    X(ClicheProprietario, O<420>) /* Cliche (buffer de 421 bytes zerado) */ \
    X(NumeroLoja, O<4>) /* NumeroLoja */ \
    X(NumeroCaixa, O<4>) /* NumeroCaixa */ \
    X(DataHoraImpressora, O<6>, O<6>) /* Data, Hora */ \
    X(VerificaModoOperacao, O<2>) /* ModoOperacao */ \
    X(CasasDecimaisProgramada, O<2>, O<2>) /* CasasUnitario, CasasQuantidade */ \
    X(VerificaTruncamento, O<1>) /* Truncamento */ \
    /* last transaction values */ \
    X(TipoUltimoDocumento, O<3>) /* TipoDocumento */ \
    X(SubTotal, O<14>) /* SubTotal */ \
    X(SubTotalComprovanteNaoFiscalMFD, O<14>) /* SubTotal */ \
    X(ValorPagoUltimoCupom, O<14>) /* ValorPago */ \
    X(NumeroCupom, O<6>) /* NumeroCupom */ \
    X(UltimoItemVendido, O<4>) /* NumeroItem: o ultimo item vendido no cupom aberto (opcional) */ \
    X(ValorAcrescimosUltimoCupom, O<14>) /* Acrescimos */ \
    X(ValorDescontosUltimoCupom, O<14>) /* Descontos */ \
    X(ValorCancelamentosUltimoCupom, O<14>) /* CancelamentosIcms */ \
    X(ValorCancelamentosUltimoCupomISS, O<14>) /* CancelamentosIss */ \
    /* daily accumulators */ \
    X(Acrescimos, O<18>) /* Acrescimos */ \
    X(Descontos, O<18>) /* Descontos */ \
    X(Cancelamentos, O<18>) /* Cancelamentos */ \
    X(GrandeTotal, O<18>) /* GrandeTotal */ \
    X(VendaBruta, O<18>) /* VendaBruta */ \
    X(RetornaAcrescimoNF, O<18>) /* AcrescimoNaoFiscal */ \
    X(RetornaDescontoNF, O<18>) /* DescontoNaoFiscal */ \
    X(RetornaCancelamentoNF, O<18>) /* CancelamentoNaoFiscal */ \
    X(RetornaTroco, O<18>) /* Troco */ \
    /* document counters */ \
    X(NumeroIntervencoes, O<6>) /* CRO */ \
    X(ContadorCupomFiscalMFD, O<6>) /* CCF */ \
    X(NumeroCuponsCancelados, O<6>) /* CFC */ \
    X(NumeroOperacoesNaoFiscais, O<6>) /* GNF */ \
    X(ContadorComprovantesCreditoMFD, O<6>) /* CDC */ \
    X(ComprovantesNaoFiscaisNaoEmitidosMFD, O<6>) /* NCN */ \
    X(ContadorOperacoesNaoFiscaisCanceladasMFD, O<6>) /* NFC */ \
    X(ContadorRelatoriosGerenciaisMFD, O<6>) /* GRG */ \
    X(ContadorFitaDetalheMFD, O<6>) /* CFD (opcional) */ \
    X(NumeroReducoes, O<6>) /* CRZ */ \
    X(RetornaCOO, O<6>) /* COO */ \
    X(COO, O<6>, O<6>) /* CooInicial, CooFinal */ \
    /* journal memory figures and values after the Z reduction */ \
    X(PercentualLivreMFD, O<4>) /* PercentualLivre */ \
    X(TotalLivreMFD, O<10>) /* TotalLivre */ \
    X(TamanhoTotalMFD, O<10>) /* TamanhoTotal */ \
    X(ReducoesRestantesMFD, O<6>) /* ReducoesRestantes */ \
    X(TempoRestanteComprovanteMFD, O<10>) /* TempoRestante (segundos) */ \
    X(DataMovimento, O<6>) /* DataMovimento */ \
    X(DataHoraUltimoDocumentoMFD, O<12>) /* DataHora */ \
    X(DataHoraReducao, O<6>, O<6>) /* Data, Hora */ \
    X(DataMovimentoUltimaReducaoMFD, O<6>) /* DataMovimento */ \
    X(InicioFimCOOsMFD, O<6>, O<6>) /* CooInicial, CooFinal */ \
    X(InicioFimGTsMFD, O<18>, O<18>) /* GtInicial, GtFinal */ \
    X(GrandeTotalUltimaReducaoMFD, O<18>) /* GrandeTotal */ \
    /* last Z reduction data */ \
    X(DadosUltimaReducaoMFD, O<3023>) /* BufferRetorno: dados da ultima reducao Z */ \
    /* Sintegra files and summary map */ \
    X(MapaResumoMFD) /* sem argumentos */ \
    X(RegistrosTipo60) /* sem argumentos */ \
    X(RelatorioTipo60Mestre) /* sem argumentos */ \
    X(RelatorioTipo60Analitico) /* sem argumentos */ \
    X(RelatorioTipo60AnaliticoMFD) /* sem argumentos */ \
    X(TEF_TravarTeclado) /* sem argumentos */ \
    X(RelatorioSintegraMFD, I, T, T, T, T, T, T, T, T, T, T, T, T, T) /* sempre 63, Arquivo, Mes, Ano, RazaoSocial, Endereco, Numero, Complemento, Bairro, Cidade, Cep, Telefone, Fax, Contato */ \
    /* binary downloads and journal data formatting */ \
    X(DownloadSB, T) /* Arquivo */ \
    X(DownloadMFD, T, T, T, T, T) /* Arquivo, TipoDownload, Inicio, Fim, sempre "0" */ \
    X(DownloadMF, T) /* Arquivo */ \
    X(FormatoDadosMFD, T, T, T, T, T, T, T) /* ArquivoOrigem, ArquivoDestino, sempre "0", TipoDownload, Inicio, Fim, sempre "0" */ \
    /* document capture, goods table, fiscal memory reproduction and CAT 52 records */ \
    X(CapturaDocumentos, T, T, T, T, T) /* TipoDocumento, Inicio, Fim, Arquivo, ExibeNaTela */ \
    X(TabelaMercadoriasServicos3404, T, T, T) /* Arquivo, DataInicial, DataFinal */ \
    X(ReproduzirMemoriaFiscalMFD, T, T, T, T, T) /* TipoReproducao, Inicio, Fim, ArquivoTexto, ArquivoBinario */ \
    X(GeraRegistrosCAT52MFD, T, T) /* sempre nulo, DataMovimento */ \
    /* authentication and cash drawer */ \
    X(Autenticacao) /* sem argumentos */ \
    X(AutenticacaoMFD, T, T) /* sempre "01", Mensagem */ \
    X(AutenticacaoStr, T) /* Mensagem */ \
    X(VerificaDocAutenticacao) /* sem argumentos */ \
    X(AcionaGaveta) /* sem argumentos */ \
    X(VerificaEstadoGaveta, N) /* EstadoGaveta */ \
    X(VerificaEstadoGavetaStr, R) /* EstadoGaveta */ \
    /* cheques */ \
    X(ProgramaMoedaSingular, T) /* NomeMoeda */ \
    X(ProgramaMoedaPlural, T) /* NomeMoeda */ \
    X(IncluiCidadeFavorecido, T, T) /* Cidade, Favorecido */ \
    X(VerificaStatusCheque, N) /* StatusCheque */ \
    X(VerificaStatusChequeStr, R) /* StatusCheque */ \
    X(ImprimeCheque, T, T, T, T, T, T) /* NumeroBanco, Valor, Favorecido, Cidade, Data, Mensagem */ \
    X(ImprimeChequeMFD, T, T, T, T, T, T, T) /* NumeroBanco, Valor, Favorecido, Cidade, Data, Mensagem, ImprimeVerso */ \
    X(ImprimeCopiaCheque) /* sem argumentos */ \
    X(CancelaImpressaoCheque) /* sem argumentos */ \
    X(LeituraChequeMFD, R) /* DadosCheque */ \
    X(LeituraLeiautesCheques) /* sem argumentos */ \
    /* barcodes */ \
    X(ConfiguraCodigoBarrasMFD, T, T, T, T, T) /* Altura, Largura, Posicao, Fonte, Margem */ \
    X(CodigoBarrasCODABARMFD, T) /* DadosCodigoBarras */ \
    X(CodigoBarrasCODE39MFD, T) /* DadosCodigoBarras */ \
    X(CodigoBarrasEAN13MFD, T) /* DadosCodigoBarras */ \
    X(CodigoBarrasEAN8MFD, T) /* DadosCodigoBarras */ \
    X(CodigoBarrasITFMFD, T) /* DadosCodigoBarras */ \
    X(CodigoBarrasUPCAMFD, T) /* DadosCodigoBarras */ \
    X(CodigoBarrasUPCEMFD, T) /* DadosCodigoBarras */
// clang-format on
