// The slots through which dialogs hand the operator's input to the commands.
#pragma once
#include <QString>

// Every slot starts empty and the two ints start at 0, so a command that reads a slot no dialog
// filled gets an empty string.
struct ParametrosComando {
    QString CpfCnpj;
    QString NomeConsumidor;
    QString EnderecoConsumidor;
    QString DataInicial;
    QString DataFinal;
    QString ReducaoInicial;
    QString ReducaoFinal;
    QString TipoLeitura;
    QString TextoComplementar;
    QString UnidadeMedida;
    QString CodigoItem;
    QString DescricaoItem;
    QString Aliquota;
    QString TipoQuantidade;
    // Quantities, prices and values are held as text, as entered.
    QString Quantidade;
    QString ValorUnitario;
    QString TipoAcrescimoDesconto;
    QString ValorAcrescimoDesconto;
    QString AcrescimoDescontoItem;
    QString ValorAcrescimo;
    QString IndiceDepartamento;
    int CasasDecimais = 0; // 2 or 3; 0 means not given
    int AcaoCorte = 0;     // 0, 1 or 2; -1 means not given
    QString Valor;
    QString FormaPagamento;
    QString NumeroItem;
    QString AcrescimoOuDesconto;
    QString Mensagem;
    QString Indice;
    QString FormaOrigem;
    QString FormaDestino;
    QString FormaPagamentoVinculado;
    QString ValorVinculado;
    QString NumeroCupom;
    QString IndiceRelatorio;
    QString Data;
    QString Hora;
    QString NomeMoeda;
    QString Cidade;
    QString Favorecido;
    QString NumeroBanco;
    QString ImprimeVerso;
    QString DadosCodigoBarras;
};
