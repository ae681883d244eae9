// The printer's status byte ST3: why the last command was refused, by code. This list
// is the only place where the codes are named and their texts written: the console's
// status texts and the bundled printer's refusals are both built from it.
//
//   X(code, name, text)   the text as the console shows it, exactly
//
// Codes run from 0 to 208 without a gap, in order: the console indexes its texts by
// code. Codes 103 and 113 share their text. Plain C++ (the bundled library has no Qt).
#pragma once

// clang-format off
#define ECF_CODIGOS_ST3(X) \
    X(  0, ComandoOk,                              "COMANDO OK") \
    X(  1, ComandoInvalido,                        "COMANDO INVÁLIDO") \
    X(  2, ErroDesconhecido,                       "ERRO DESCONHECIDO") \
    X(  3, NumeroParametrosInvalido,               "NÚMERO DE PARÂMETRO INVÁLIDO") \
    X(  4, TipoParametroInvalido,                  "TIPO DE PARÂMETRO INVÁLIDO") \
    X(  5, AliquotasEsgotadas,                     "TODAS ALÍQUOTAS JÁ PROGRAMADAS") \
    X(  6, TotalizadorNaoFiscalJaProgramado,       "TOTALIZADOR NÃO FISCAL JÁ PROGRAMADO") \
    X(  7, CupomFiscalAberto,                      "CUPOM FISCAL ABERTO") \
    X(  8, CupomFiscalFechado,                     "CUPOM FISCAL FECHADO") \
    X(  9, EcfOcupado,                             "ECF OCUPADO") \
    X( 10, ImpressoraEmErro,                       "IMPRESSORA EM ERRO") \
    X( 11, ImpressoraSemPapel,                     "IMPRESSORA SEM PAPEL") \
    X( 12, ImpressoraCabecaLevantada,              "IMPRESSORA COM CABEÇA LEVANTADA") \
    X( 13, ImpressoraOffLine,                      "IMPRESSORA OFF LINE") \
    X( 14, AliquotaNaoProgramada,                  "ALÍQUOTA NÃO PROGRAMADA") \
    X( 15, TerminadorFaltando,                     "TERMINADOR DE STRING FALTANDO") \
    X( 16, AjusteMaiorQueCupom,                    "ACRÉSCIMO OU DESCONTO MAIOR QUE O TOTAL DO CUPOM FISCAL") \
    X( 17, CupomFiscalSemItem,                     "CUPOM FISCAL SEM ITEM VENDIDO") \
    X( 18, ComandoNaoEfetivado,                    "COMANDO NÃO EFETIVADO") \
    X( 19, SemEspacoFormasPagamento,               "SEM ESPAÇO PARA NOVAS FORMAS DE PAGAMENTO") \
    X( 20, FormaPagamentoNaoProgramada,            "FORMA DE PAGAMENTO NÃO PROGRAMADA") \
    X( 21, IndiceMaiorQueFormas,                   "ÍNDICE MAIOR QUE NÚMERO DE FORMA DE PAGAMENTO") \
    X( 22, FormasPagamentoEncerradas,              "FORMAS DE PAGAMENTO ENCERRADAS") \
    X( 23, CupomNaoTotalizado,                     "CUPOM NÃO TOTALIZADO") \
    X( 24, ComandoMaiorQue7F,                      "COMANDO MAIOR QUE 7Fh (127d)") \
    X( 25, CupomFiscalAbertoSemItem,               "CUPOM FISCAL ABERTO E SEM ÍTEM") \
    X( 26, CancelamentoNaoImediato,                "CANCELAMENTO NÃO IMEDIATAMENTE APÓS") \
    X( 27, CancelamentoJaEfetuado,                 "CANCELAMENTO JÁ EFETUADO") \
    X( 28, ComprovanteNaoPermitido,                "COMPROVANTE DE CRÉDITO OU DÉBITO NÃO PERMITIDO OU JÁ EMITIDO") \
    X( 29, MeioPagamentoSemTef,                    "MEIO DE PAGAMENTO NÃO PERMITE TEF") \
    X( 30, SemComprovanteNaoFiscal,                "SEM COMPROVANTE NÃO FISCAL ABERTO") \
    X( 31, ComprovanteJaAberto,                    "COMPROVANTE DE CRÉDITO OU DÉBITO JÁ ABERTO") \
    X( 32, ReimpressaoNaoPermitida,                "REIMPRESSÃO NÃO PERMITIDA") \
    X( 33, ComprovanteNaoFiscalJaAberto,           "COMPROVANTE NÃO FISCAL JÁ ABERTO") \
    X( 34, TotalizadorNaoFiscalNaoProgramado,      "TOTALIZADOR NÃO FISCAL NÃO PROGRAMADO") \
    X( 35, CupomNaoFiscalSemItem,                  "CUPOM NÃO FISCAL SEM ÍTEM VENDIDO") \
    X( 36, AjusteMaiorQueCnf,                      "ACRÉSCIMO E DESCONTO MAIOR QUE TOTAL CNF") \
    X( 37, MeioPagamentoNaoIndicado,               "MEIO DE PAGAMENTO NÃO INDICADO") \
    X( 38, MeioPagamentoDiferenteRecebimento,      "MEIO DE PAGAMENTO DIFERENTE DO TOTAL DO RECEBIMENTO") \
    X( 39, SangriaSuprimentoRepetido,              "NÃO PERMITIDO MAIS DE UMA SANGRIA OU SUPRIMENTO") \
    X( 40, RelatorioGerencialJaProgramado,         "RELATÓRIO GERENCIAL JÁ PROGRAMADO") \
    X( 41, RelatorioGerencialNaoProgramado,        "RELATÓRIO GERENCIAL NÃO PROGRAMADO") \
    X( 42, RelatorioGerencialNaoPermitido,         "RELATÓRIO GERENCIAL NÃO PERMITIDO") \
    X( 43, MfdNaoInicializada,                     "MFD NÃO INICIALIZADA") \
    X( 44, MfdAusente,                             "MFD AUSENTE") \
    X( 45, MfdSemNumeroSerie,                      "MFD SEM NÚMERO DE SÉRIE") \
    X( 46, MfdJaInicializada,                      "MFD JÁ INICIALIZADA") \
    X( 47, MfdLotada,                              "MFD LOTADA") \
    X( 48, CupomNaoFiscalAberto,                   "CUPOM NÃO FISCAL ABERTO") \
    X( 49, MemoriaFiscalDesconectada,              "MEMÓRIA FISCAL DESCONECTADA") \
    X( 50, MemoriaFiscalSemSerieMfd,               "MEMÓRIA FISCAL SEM NÚMERO DE SÉRIE DA MFD") \
    X( 51, MemoriaFiscalLotada,                    "MEMÓRIA FISCAL LOTADA") \
    X( 52, DataInicialInvalida,                    "DATA INICIAL INVÁLIDA") \
    X( 53, DataFinalInvalida,                      "DATA FINAL INVÁLIDA") \
    X( 54, CrzInicialInvalido,                     "CONTADOR DE REDUÇÃO Z INICIAL INVÁLIDO") \
    X( 55, CrzFinalInvalido,                       "CONTADOR DE REDUÇÃO Z FINAL INVÁLIDO") \
    X( 56, ErroAlocacao,                           "ERRO DE ALOCAÇÃO") \
    X( 57, RelogioIncorreto,                       "DADOS DO RTC INCORRETOS") \
    X( 58, DataAnteriorUltimoDocumento,            "DATA ANTERIOR AO ÚLTIMO DOCUMENTO EMITIDO") \
    X( 59, ForaIntervencaoTecnica,                 "FORA DE INTERVENÇÃO TÉCNICA") \
    X( 60, EmIntervencaoTecnica,                   "EM INTERVENÇÃO TÉCNICA") \
    X( 61, ErroMemoriaTrabalho,                    "ERRO NA MEMÓRIA DE TRABALHO") \
    X( 62, JaHouveMovimento,                       "JÁ HOUVE MOVIMENTO NO DIA") \
    X( 63, BloqueioPorRz,                          "BLOQUEIO POR RZ") \
    X( 64, FormaPagamentoAberta,                   "FORMA DE PAGAMENTO ABERTA") \
    X( 65, AguardandoPrimeiroProprietario,         "AGUARDANDO PRIMEIRO PROPRIETÁRIO") \
    X( 66, AguardandoRz,                           "AGUARDANDO RZ") \
    X( 67, EcfOuLojaZero,                          "ECF OU LOJA IGUAL A ZERO") \
    X( 68, CupomAdicionalNaoPermitido,             "CUPOM ADICIONAL NÃO PERMITIDO") \
    X( 69, DescontoMaiorQueIcms,                   "DESCONTO MAIOR QUE TOTAL VENDIDO EM ICMS") \
    X( 70, RecebimentoNuloNaoPermitido,            "RECEBIMENTO NÃO FISCAL NULO NÃO PERMITIDO") \
    X( 71, AjusteMaiorQueNaoFiscal,                "ACRÉSCIMO OU DESCONTO MAIOR QUE TOTAL NÃO FISCAL") \
    X( 72, MemoriaFiscalLotadaNovoCartucho,        "MEMÓRIA FISCAL LOTADA PARA NOVO CARTUCHO") \
    X( 73, ErroGravacaoMf,                         "ERRO DE GRAVAÇÃO NA MF") \
    X( 74, ErroGravacaoMfd,                        "ERRO DE GRAVAÇÃO NA MFD") \
    X( 75, RelogioAnteriorUltimoDocumento,         "DADOS DO RTC ANTERIORES AO ÚLTIMO DOC ARMAZENADO") \
    X( 76, MemoriaFiscalSemEspacoLeituras,         "MEMÓRIA FISCAL SEM ESPAÇO PARA GRAVAR LEITURAS DA MFD") \
    X( 77, MemoriaFiscalSemEspacoVersao,           "MEMÓRIA FISCAL SEM ESPAÇO PARA GRAVAR VERSAO DO SB") \
    X( 78, DescricaoIgualDefault,                  "DESCRIÇÃO IGUAL A DEFAULT NÃO PERMITIDO") \
    X( 79, RepeticoesExcedidas,                    "EXTRAPOLADO NÚMERO DE REPETIÇÕES PERMITIDAS") \
    X( 80, SegundaViaComprovanteNaoPermitida,      "SEGUNDA VIA DO COMPROVANTE DE CRÉDITO OU DÉBITO NÃO PERMITIDO") \
    X( 81, ParcelamentoForaSequencia,              "PARCELAMENTO FORA DA SEQUÊNCIA") \
    X( 82, ComprovanteAberto,                      "COMPROVANTE DE CRÉDITO OU DÉBITO ABERTO") \
    X( 83, EscInvalida,                            "TEXTO COM SEQUÊNCIA DE ESC INVÁLIDA") \
    X( 84, EscIncompleta,                          "TEXTO COM SEQUÊNCIA DE ESC INCOMPLETA") \
    X( 85, VendaValorNulo,                         "VENDA COM VALOR NULO") \
    X( 86, EstornoValorNulo,                       "ESTORNO DE VALOR NULO ") \
    X( 87, FormaPagamentoDiferenteSangria,         "FORMA DE PAGAMENTO DIFERENTE DO TOTAL DA SANGRIA") \
    X( 88, ReducaoEmIntervencaoTecnica,            "REDUÇÃO NÃO PERMITIDA EM INTERVENÇÃO TÉCNICA") \
    X( 89, AguardandoRzIntervencaoTecnica,         "AGUARDANDO RZ PARA ENTRADA EM INTERVENÇÃO TÉCNICA") \
    X( 90, FormaPagamentoValorNulo,                "FORMA DE PAGAMENTO COM VALOR NULO NÃO PERMITIDO") \
    X( 91, AjusteMaiorQueItem,                     "ACRÉSCIMO E DESCONTO MAIOR QUE VALOR DO ÍTEM") \
    X( 92, AutenticacaoNaoPermitida,               "AUTENTICAÇÃO NÃO PERMITIDA") \
    X( 93, TimeoutValidacao,                       "TIMEOUT NA VALIDAÇÃO") \
    X( 94, NaoExecutadoBilhetePassagem,            "COMANDO NÃO EXECUTADO EM IMPRESSORA BILHETE DE PASSAGEM") \
    X( 95, NaoExecutadoCupomFiscal,                "COMANDO NÃO EXECUTADO EM IMPRESSORA DE CUPOM FISCAL") \
    X( 96, CupomNaoFiscalFechado,                  "CUPOM NÃO FISCAL FECHADO") \
    X( 97, ParametroNaoAscii,                      "PARÂMETRO NÃO ASCII EM CAMPO ASCII") \
    X( 98, ParametroNaoNumerico,                   "PARÂMETRO NÃO ASCII NUMÉRICO EM CAMPO ASCII NUMÉRICO") \
    X( 99, TipoTransporteInvalido,                 "TIPO DE TRANSPORTE INVÁLIDO") \
    X(100, DataHoraInvalida,                       "DATA E HORA INVÁLIDA") \
    X(101, SemRelatorioOuComprovante,              "SEM RELATÓRIO GERENCIAL OU COMPROVANTE DE CRÉDITO OU DÉBITO ABERTO") \
    X(102, TotalizadorNaoFiscalInvalido,           "NÚMERO DO TOTALIZADOR NÃO FISCAL INVÁLIDO") \
    X(103, ParametroAjusteInvalido,                "PARÂMETRO DE ACRÉSCIMO OU DESCONTO INVÁLIDO") \
    X(104, AjusteEmSangriaSuprimento,              "ACRÉSCIMO OU DESCONTO EM SANGRIA OU SUPRIMENTO NÃO PERMITIDO") \
    X(105, RelatorioGerencialInvalido,             "NÚMERO DO RELATÓRIO GERENCIAL INVÁLIDO") \
    X(106, FormaOrigemNaoProgramada,               "FORMA DE PAGAMENTO ORIGEM NÃO PROGRAMADA") \
    X(107, FormaDestinoNaoProgramada,              "FORMA DE PAGAMENTO DESTINO NÃO PROGRAMADA") \
    X(108, EstornoMaiorQueForma,                   "ESTORNO MAIOR QUE FORMA PAGAMENTO") \
    X(109, CaracterNumericoCodificacaoGt,          "CARACTER NUMÉRICO NA CODIFICAÇÃO GT NÃO PERMITIDO") \
    X(110, ErroInicializacaoMf,                    "ERRO NA INICIALIZAÇÃO DA MF") \
    X(111, NomeTotalizadorEmBranco,                "NOME DO TOTALIZADOR EM BRANCO NÃO PERMITIDO") \
    X(112, DataHoraAnteriorUltimoDocumento,        "DATA E HORA ANTERIORES AO ÚLTIMO DOC ARMAZENADO") \
    X(113, ParametroAjusteInvalidoBis,             "PARÂMETRO DE ACRÉSCIMO OU DESCONTO INVÁLIDO") \
    X(114, ItemAnteriorTrezentos,                  "ÍTEM ANTERIOR AOS TREZENTOS ÚLTIMOS") \
    X(115, ItemInexistenteOuCancelado,             "ÍTEM NÃO EXISTE OU JÁ CANCELADO") \
    X(116, CodigoComEspacos,                       "CÓDIGO COM ESPAÇOS NÃO PERMITIDO") \
    X(117, DescricaoSemLetra,                      "DESCRICAO SEM CARACTER ALFABÉTICO NÃO PERMITIDO") \
    X(118, AcrescimoMaiorQueItem,                  "ACRÉSCIMO MAIOR QUE VALOR DO ÍTEM") \
    X(119, DescontoMaiorQueItem,                   "DESCONTO MAIOR QUE VALOR DO ÍTEM") \
    X(120, DescontoIssNaoPermitido,                "DESCONTO EM ISS NÃO PERMITIDO") \
    X(121, AcrescimoItemJaEfetuado,                "ACRÉSCIMO EM ÍTEM JÁ EFETUADO") \
    X(122, DescontoItemJaEfetuado,                 "DESCONTO EM ÍTEM JÁ EFETUADO") \
    X(123, ErroMemoriaFiscalCredenciado,           "ERRO NA MEMÓRIA FISCAL CHAMAR CREDENCIADO") \
    X(124, AguardandoGravacaoMf,                   "AGUARDANDO GRAVAÇÃO NA MEMÓRIA FISCAL") \
    X(125, CaracterRepetidoCodificacaoGt,          "CARACTER REPETIDO NA CODIFICAÇÃO DO GT") \
    X(126, VersaoJaGravadaMf,                      "VERSÃO JÁ GRAVADA NA MEMÓRIA FISCAL") \
    X(127, EstouroCapacidadeCheque,                "ESTOURO DE CAPACIDADE NO CHEQUE") \
    X(128, TimeoutLeituraCheque,                   "TIMEOUT NA LEITURA DO CHEQUE") \
    X(129, MesInvalido,                            "MÊS INVÁLIDO") \
    X(130, CoordenadaInvalida,                     "COORDENADA INVÁLIDA") \
    X(131, SobreposicaoTexto,                      "SOBREPOSIÇÃO DE TEXTO") \
    X(132, SobreposicaoValor,                      "SOBREPOSIÇÃO DE TEXTO NO VALOR") \
    X(133, SobreposicaoExtenso,                    "SOBREPOSIÇÃO DE TEXTO NO EXTENSO") \
    X(134, SobreposicaoFavorecido,                 "SOBREPOSIÇÃO DE TEXTO NO FAVORECIDO") \
    X(135, SobreposicaoLocalidade,                 "SOBREPOSIÇÃO DE TEXTO NA LOCALIDADE") \
    X(136, SobreposicaoOpcional,                   "SOBREPOSIÇÃO DE TEXTO NO OPCIONAL") \
    X(137, SobreposicaoDia,                        "SOBREPOSIÇÃO DE TEXTO NO DIA") \
    X(138, SobreposicaoMes,                        "SOBREPOSIÇÃO DE TEXTO NO MÊS") \
    X(139, SobreposicaoAno,                        "SOBREPOSIÇÃO DE TEXTO NO ANO") \
    X(140, MfdDeOutroEcf,                          "USANDO MFD DE OUTRO ECF") \
    X(141, PrimeiroDadoInvalido,                   "PRIMEIRO DADO DIFERENTE DE ESC OU 1C") \
    X(142, AlteracaoSemIntervencaoTecnica,         "NÃO PERMITIDO ALTERAR SEM INTERVENÇÃO TÉCNICA") \
    X(143, UltimaRzCorrompida,                     "DADOS DA ÚLTIMA RZ CORROMPIDOS") \
    X(144, ModoInicializacao,                      "COMANDO NÃO PERMITIDO NO MODO INICIALIZAÇÃO") \
    X(145, AguardandoAcertoRelogio,                "AGUARDANDO ACERTO DE RELÓGIO") \
    X(146, MfdDeOutraMf,                           "MFD JÁ INICIALIZADA PARA OUTRA MF") \
    X(147, AguardandoRelogioOuTeclado,             "AGUARDANDO ACERTO DO RELÓGIO OU DESBLOQUEIO PELO TECLADO") \
    X(148, FormaPagamentoAcimaMaximo,              "VALOR FORMA DE PAGAMENTO MAIOR QUE MÁXIMO PERMITIDO") \
    X(149, RazaoSocialEmBranco,                    "RAZÃO SOCIAL EM BRANCO") \
    X(150, NomeFantasiaEmBranco,                   "NOME DE FANTASIA EM BRANCO") \
    X(151, EnderecoEmBranco,                       "ENDEREÇO EM BRANCO") \
    X(152, EstornoCdcNaoPermitido,                 "ESTORNO DE CDC NÃO PERMITIDO") \
    X(153, ProprietarioIgualAtual,                 "DADOS DO PROPRIETÁRIO IGUAIS AO ATUAL") \
    X(154, EstornoFormaNaoPermitido,               "ESTORNO DE FORMA DE PAGAMENTO NÃO PERMITIDO") \
    X(155, FormaPagamentoJaProgramada,             " DESCRIÇÃO FORMA DE PAGAMENTO IGUAL JÁ PROGRAMADA") \
    X(156, HorarioVeraoSoAposRz,                   "ACERTO DE HORÁRIO DE VERÃO SÓ IMEDIATAMENTE APÓS RZ") \
    X(157, MfReservadaParaRz,                      "IT NÃO PERMITIDA MF RESERVADA PARA RZ") \
    X(158, SenhaCnpjInvalida,                      "SENHA CNPJ INVÁLIDA") \
    X(159, TimeoutInicializacaoMf,                 "TIMEOUT NA INICIALIZAÇÃO DA NOVA MF") \
    X(160, SemDadosMfd,                            "NÃO ENCONTRADO DADOS NA MFD") \
    X(161, SangriaSuprimentoUnicos,                "SANGRIA OU SUPRIMENTO DEVEM SER ÚNICOS NO CNF") \
    X(162, IndiceFormaNulo,                        "ÍNDICE DA FORMA DE PAGAMENTO NULO NÃO PERMITIDO") \
    X(163, UfDestinoInvalida,                      "UF DESTINO INVÁLIDA") \
    X(164, TransporteIncompativelUf,               "TIPO DE TRANSPORTE INCOMPATÍVEL COM UF DESTINO") \
    X(165, PrimeiroItemNaoTarifa,                  "DESCRIÇÃO DO PRIMEIRO ÍTEM DO BILHETE DE PASSAGEM DIFERENTE DE \"TARIFA\"") \
    X(166, AguardandoChequeOuAutenticacao,         "AGUARDANDO IMPRESSÃO DE CHEQUE OU AUTENTICAÇÃO") \
    X(167, CnpjIeEmBranco,                         "NÃO PERMITIDO PROGRAMAÇAO CNPJ IE COM ESPAÇOS EM BRANCO") \
    X(168, UfEmBranco,                             "NÃO PERMITIDO PROGRAMAÇÃO UF COM ESPAÇOS EM BRANCO") \
    X(169, ImpressoesFitaDetalheEsgotadas,         "NÚMERO DE IMPRESSÕES DA FITA DETALHE NESTA INTERVENÇÃO TÉCNICA ESGOTADO") \
    X(170, CupomJaSubtotalizado,                   "CF JÁ SUBTOTALIZADO") \
    X(171, CupomNaoSubtotalizado,                  "CUPOM NÃO SUBTOTALIZADO") \
    X(172, AcrescimoSubtotalJaEfetuado,            "ACRÉSCIMO EM SUBTOTAL JÁ EFETUADO") \
    X(173, DescontoSubtotalJaEfetuado,             "DESCONTO EM SUBTOTAL JÁ EFETUADO") \
    X(174, AcrescimoNulo,                          "ACRÉSCIMO NULO NÃO PERMITIDO") \
    X(175, DescontoNulo,                           "DESCONTO NULO NÃO PERMITIDO") \
    X(176, CancelamentoAjusteSubtotalNaoPermitido, "CANCELAMENTO DE ACRÉSCIMO OU DESCONTO EM SUBTOTAL NÃO PERMITIDO") \
    X(177, DataInvalida,                           "DATA INVÁLIDA") \
    X(178, ChequeValorNulo,                        "VALOR DO CHEQUE NULO NÃO PERMITIDO") \
    X(179, ChequeValorInvalido,                    "VALOR DO CHEQUE INVÁLIDO") \
    X(180, ChequeSemLocalidade,                    "CHEQUE SEM LOCALIDADE NÃO PERMITIDO") \
    X(181, CancelamentoAcrescimoItemNaoPermitido,  "CANCELAMENTO ACRÉSCIMO EM ÍTEM NÃO PERMITIDO") \
    X(182, CancelamentoDescontoItemNaoPermitido,   "CANCELAMENTO DESCONTO EM ÍTEM NÃO PERMITIDO") \
    X(183, MaximoItensAtingido,                    "NÚMERO MÁXIMO DE ÍTENS ATINGIDO") \
    X(184, NumeroItemNulo,                         "NÚMERO DE ÍTEM NULO NÃO PERMITIDO") \
    X(185, AliquotasBilheteExcedidas,              "MAIS QUE DUAS ALÍQUOTAS DIFERENTES NO BILHETE DE PASSAGEM NÃO PERMITIDO") \
    X(186, AjusteItemNaoPermitido,                 "ACRÉSCIMO OU DESCONTO EM ITEM NÃO PERMITIDO") \
    X(187, CancelamentoAjusteItemNaoPermitido,     "CANCELAMENTO DE ACRÉSCIMO OU DESCONTO EM ITEM NÃO PERMITIDO") \
    X(188, ClicheJaImpresso,                       "CLICHE JÁ IMPRESSO") \
    X(189, TextoOpcionalChequeExcedido,            "TEXTO OPCIONAL DO CHEQUE EXCEDEU O MÁXIMO PERMITIDO") \
    X(190, ImpressaoVersoNaoPermitida,             "IMPRESSÃO AUTOMÁTICA NO VERSO NÃO PERMITIDO NESTE EQUIPAMENTO") \
    X(191, TimeoutInsercaoCheque,                  "TIMEOUT NA INSERÇÃO DO CHEQUE") \
    X(192, TextoComprovanteExcedido,               "OVERFLOW NA CAPACIDADE DE TEXTO DO COMPROVANTE DE CRÉDITO OU DÉBITO") \
    X(193, EspacoEntreCuponsAbaixoMinimo,          "PROGRAMAÇÃO DE ESPAÇOS ENTRE CUPONS MENOR QUE O MÍNIMO PERMITIDO") \
    X(194, SemLeitorCheque,                        "EQUIPAMENTO NÃO POSSUI LEITOR DE CHEQUE") \
    X(195, AliquotaValorNulo,                      "PROGRAMAÇÃO DE ALÍQUOTA COM VALOR NULO NÃO PERMITIDO") \
    X(196, BaudRateInvalido,                       "PARÂMETRO BAUD RATE INVÁLIDO") \
    X(197, SomentePortaFisco,                      "CONFIGURAÇÃO PERMITIDA SOMENTE PELA PORTA DOS FISCO") \
    X(198, ValorItemExcedido,                      "VALOR TOTAL DO ITEM EXCEDE 11 DÍGITOS") \
    X(199, MoedaEmBranco,                          "PROGRAMAÇÃO DA MOEDA COM ESPAÇOS EM BRACO NÃO PERMITIDO") \
    X(200, CasasDecimaisProgramadasInvalidas,      "CASAS DECIMAIS DEVEM SER PROGRAMADAS COM 2 OU 3") \
    X(201, UsuariosDiferentesMesmaMfd,             "NÃO PERMITE CADASTRAR USUÁRIOS DIFERENTES NA MESMA MFD") \
    X(202, ConsumidorEmSangriaSuprimento,          "IDENTIFICAÇÃO DO CONSUMIDOR NÃO PERMITIDA PARA SANGRIA OU SUPRIMENTO") \
    X(203, CasasDecimaisQuantidadeExcedidas,       "CASAS DECIMAIS EM QUANTIDADE MAIOR DO QUE A PERMITIDA") \
    X(204, CasasDecimaisUnitarioExcedidas,         "CASAS DECIMAIS DO UNITÁRIO MAIOR DO QUE O PERMITIDA") \
    X(205, PosicaoReservadaIcms,                   "POSIÇÃO RESERVADA PARA ICMS") \
    X(206, PosicaoReservadaIss,                    "POSIÇÃO RESERVADA PARA ISS") \
    X(207, AliquotasMesmaVinculacao,               "TODAS AS ALÍQUOTAS COM A MESMA VINCULAÇÃO NÃO PERMITIDO") \
    X(208, EmbarqueAnteriorEmissao,                "DATA DE EMBARQUE ANTERIOR A DATA DE EMISSÃO")
// clang-format on

namespace ecf::st3 {

// The codes by name: st3::CupomFiscalFechado is 8.
enum Codigo : int {
// Each row becomes "nome = codigo," so every enumerator takes its code from the row itself, not
// from its position in the enum. For example, the row X(8, CupomFiscalFechado, ...) expands to
// CupomFiscalFechado = 8,. The texts are ignored here; the last row's trailing comma is legal in
// an enum. The helper macro is undefined right after the expansion, so its name is free for the
// next expansion and does not leak into files that include this header.
#define ECF_ST3_NOME(codigo, nome, texto) nome = codigo,
    // Because the enum and Tabela below expand the same list, a name and its row can never
    // disagree about a code. Two rows with the same name would not compile, since that redefines
    // an enumerator. Two rows with the same code would compile here, and only the static_assert at
    // the end catches that. The enum is unscoped with int as its underlying type, so a Codigo
    // converts to int implicitly and can index Tabela directly once the value is known to be in
    // range.
    ECF_CODIGOS_ST3(ECF_ST3_NOME)
#undef ECF_ST3_NOME
};

// One row of the list kept for use at run time. It is a plain aggregate with no constructors, so
// each row is a brace list and the whole array can be constexpr. Every pointer refers to a string
// literal with static storage duration: nothing is allocated, so nothing is freed, and the
// pointers stay valid for the whole program.
struct Entrada {
    // The static_assert at the end of the namespace guarantees this equals the row's index in
    // Tabela. A lookup by code is therefore a plain index, with no search.
    int codigo;
    // Made by stringizing the name argument, so it is spelled exactly as the enumerator. For
    // example, the row for code 8 yields "CupomFiscalFechado". Renaming a row changes both the
    // enumerator and this text together.
    const char *nome;
    // Copied byte for byte from the list, including any leading or trailing spaces, so code that
    // compares or lays out these texts should not trim them. Accented letters take two bytes each:
    // "COMANDO INVÁLIDO" has 16 characters, but strlen gives 17 because Á is two bytes. Widths and
    // padding must therefore count characters, not bytes.
    const char *texto; // UTF-8
};

// The rows in list order. Declaring the array inline constexpr gives it one definition shared by
// every file that includes this header, and lets CodigosEmOrdem walk it during compilation.
// Because each code equals its index, Tabela[c].texto is the text for code c only when 0 <= c <
// Total. A status byte outside that range, such as 209 or a negative value, has no row, so a
// caller must check the range before indexing.
inline constexpr Entrada Tabela[] = {
#define ECF_ST3_ENTRADA(codigo, nome, texto) {codigo, #nome, texto},
    ECF_CODIGOS_ST3(ECF_ST3_ENTRADA)
#undef ECF_ST3_ENTRADA
};
// Taken from the array's size, so adding or removing a row updates it with no other edit. With
// codes 0 through 208 it is 209. Since the static_assert also holds, Total is one past the highest
// code, which makes it the bound to compare an incoming code against: c < Total means the code has
// a row.
inline constexpr int Total = int(sizeof Tabela / sizeof Tabela[0]);

// Checks at compile time that row i carries code i for every i. This one test rules out a gap, a
// duplicate and rows out of order, because any of them leaves some row at a position that differs
// from its code. For example, if the row for 12 were deleted, the row for 13 would sit at index
// 12; the test at i = 12 would see 13 and return false.
constexpr bool CodigosEmOrdem()
{
    // The loop visits every row from index 0 up to Total - 1 and stops at the first mismatch. A
    // loop is allowed because relaxed constexpr (C++14) permits one inside a constexpr function.
    // When called from the static_assert, it runs entirely inside the compiler and costs nothing
    // at run time.
    for (int i = 0; i < Total; ++i)
        if (Tabela[i].codigo != i)
            return false;
    // Reached only after every row has matched its index, so at this point the codes are exactly
    // 0, 1, …, Total - 1.
    return true;
}
// Breaks the build as soon as the list is edited out of order or with a hole. Without it, the
// console's indexing by code would silently show the text of a neighbouring code. The message
// states the rule to restore; renumbering or reordering the rows fixes it, while changing the
// check would break the lookup by index.
static_assert(CodigosEmOrdem(), "ST3 codes must run from 0 without a gap, in order");

} // namespace ecf::st3
