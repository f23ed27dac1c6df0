#include "finance/modalities/modalidade_tipos.h"

namespace modalidade {

const QVector<Tipo>& tiposBradescoPagfor() {
    static const QVector<Tipo> t = {
        {QString::fromUtf8("Crédito Conta Corrente"), "01"},
        {QString::fromUtf8("Cheque OP - Ordem Pagamento"), "02"},
        {QString::fromUtf8("DOC - Documento Ordem de Crédito"), "03"},
        {QString::fromUtf8("Crédito Conta Corrente Real Time"), "05"},
        {QString::fromUtf8("TED CIP"), "07"},
        {QString::fromUtf8("TED STR"), "08"},
        {QString::fromUtf8("Título de Terceiro (Boleto Bancário)"), "31"},
        {QString::fromUtf8("Rastreamento de Titulo (DDA)"), "30"},
    };
    return t;
}

const QVector<Tipo>& tiposHSBC() {
    static const QVector<Tipo> t = {
        {QString::fromUtf8("Crédito Conta Corrente"), "01"},
        {QString::fromUtf8("Crédito Administrativo"), "02"},
        {QString::fromUtf8("DOC - Documento de Crédito"), "03"},
        {QString::fromUtf8("Crédito em Conta Poupança"), "05"},
        {QString::fromUtf8("Emissão de Cheque Salário"), "07"},
        {QString::fromUtf8("Arrecadação de Tributos Federais"), "34"},
        {QString::fromUtf8("Liquidação de Títulos em Carteira de Cobrança no HSBC"), "30"},
        {QString::fromUtf8("Liquidação de Títulos em Carteira em outros Bancos"), "31"},
        {QString::fromUtf8(" "), ""},
    };
    return t;
}

const QVector<Tipo>& tiposBB() {
    static const QVector<Tipo> t = {
        {QString::fromUtf8("Crédito em Conta Corrente"), "01"},
        {QString::fromUtf8("Crédito Administrativo"), "02"},
        {QString::fromUtf8("DOC/TED - Documento de Crédito"), "03"},
        {QString::fromUtf8("Cartão Salário"), "04"},
        {QString::fromUtf8("Crédito em Conta Poupança"), "05"},
        {QString::fromUtf8("OP à disposição"), "10"},
        {QString::fromUtf8("Liquidação de Títulos do próprio Banco"), "30"},
        {QString::fromUtf8("Pagamento de Títulos de outros Bancos"), "31"},
        {QString::fromUtf8("Pagamento de Contas e Tributos com Código de Barras"), "11"},
        {QString::fromUtf8("Tributo - DARF Normal"), "16"},
        {QString::fromUtf8("Tributo - GPS (Guia da Previdência Social)"), "17"},
        {QString::fromUtf8("Tributo - DARF Simples"), "18"},
        {QString::fromUtf8("Tributo - DARJ"), "21"},
        {QString::fromUtf8("Tributo - GARE-SP ICMS"), "22"},
        {QString::fromUtf8("Tributo - GARE-SP DR"), "23"},
        {QString::fromUtf8("Tributo - GARE-SP ITCMD"), "24"},
    };
    return t;
}

const QVector<Tipo>& tiposReal() {
    static const QVector<Tipo> t = {
        {QString::fromUtf8("Crédito em Conta Corrente"), "01"},
        {QString::fromUtf8("Cheque Pagamento / Administrativo"), "02"},
        {QString::fromUtf8("DOC / TED"), "03"},
        {QString::fromUtf8("Recibo (OP à Disposição)"), "10"},
        {QString::fromUtf8("Pagamento de Contas e Tributos com Código de Barras"), "11"},
        {QString::fromUtf8("Tributo - DARF Normal"), "16"},
        {QString::fromUtf8("Tributo - GPS (Guia da Previdência Social)"), "17"},
        {QString::fromUtf8("Tributo - DARF Simples"), "18"},
        {QString::fromUtf8("Pagamento com Autenticação"), "20"},
        {QString::fromUtf8("Tributo - GARE SP ICMS"), "22"},
        {QString::fromUtf8("Tributo - GARE SP DR"), "23"},
        {QString::fromUtf8("Tributo - GARE SP ITCMD"), "24"},
        {QString::fromUtf8("Tributo - IPVA SP"), "25"},
        {QString::fromUtf8("Tributo - Licenciamento SP"), "26"},
        {QString::fromUtf8("Tributo - DPVAT SP"), "27"},
        {QString::fromUtf8("Liquidação de Títulos do Próprio Banco"), "30"},
        {QString::fromUtf8("Pagamento de Títulos de Outros Bancos"), "31"},
        {QString::fromUtf8("TED - Outra Titularidade"), "41"},
        {QString::fromUtf8("TED - Mesma Titularidade"), "43"},
    };
    return t;
}

const QVector<Tipo>& tiposUnibanco() {
    static const QVector<Tipo> t = {
        {QString::fromUtf8("Crédito em Conta Corrente de Outros Bancos (DOC / TED)"), "01"},
        {QString::fromUtf8("Crédito em Conta Corrente do Unibanco"), "02"},
        {QString::fromUtf8("OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial"), "03"},
        {QString::fromUtf8("Ordem Pagamento/Cheque Administrativo"), "04"},
        {QString::fromUtf8("Liquidação de Títulos do Próprio Banco"), "30"},
        {QString::fromUtf8("Pagamento de Títulos de Outros Bancos"), "31"},
        {QString::fromUtf8("Tributo - DARF Simples"), "05"},
        {QString::fromUtf8("Tributo - DARF Normal"), "06"},
        {QString::fromUtf8("Tributo - GPS (Guia da Previdência Social)"), "07"},
    };
    return t;
}

const QVector<Tipo>& tiposCitibank() {
    static const QVector<Tipo> t = {
        {QString::fromUtf8("DOC COMPE"), "071"},
        {QString::fromUtf8("Transf. de fundos de uma conta Citibank para outra conta Citibank"), "072"},
        {QString::fromUtf8("Cheque administrativo"), "073"},
        {QString::fromUtf8("Pagamento de título bancário (Ficha de Compensação)"), "081"},
        {QString::fromUtf8("TED (novo)"), "083"},
    };
    return t;
}

const QVector<Tipo>& tiposItau() {
    static const QVector<Tipo> t = {
        {QString::fromUtf8("CRÉDITO EM CONTA CORRENTE NO ITAÚ"), "01"},
        {QString::fromUtf8("CHEQUE PAGAMENTO/ADMINISTRATIVO"), "02"},
        {QString::fromUtf8("DOC \"C\""), "03"},
        {QString::fromUtf8("CRÉDITO EM CONTA POUPANÇA NO ITAÚ"), "05"},
        {QString::fromUtf8("CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE"), "06"},
        {QString::fromUtf8("DOC \"D\""), "07"},
        {QString::fromUtf8("ORDEM DE PAGAMENTO À DISPOSIÇÃO"), "10"},
        {QString::fromUtf8("PAGAMENTO DE CONCESSIONÁRIAS"), "13"},
        {QString::fromUtf8("DARF NORMAL"), "16"},
        {QString::fromUtf8("GPS - GUIA DA PREVIDÊNCIA SOCIAL"), "17"},
        {QString::fromUtf8("DARF SIMPLES"), "18"},
        {QString::fromUtf8("IPTU"), "19"},
        {QString::fromUtf8("GARE - SP ICMS"), "22"},
        {QString::fromUtf8("IPVA"), "25"},
        {QString::fromUtf8("DPVAT"), "27"},
        {QString::fromUtf8("GR-PR - COM CÓDIGO DE BARRAS"), "28"},
        {QString::fromUtf8("PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ"), "30"},
        {QString::fromUtf8("PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS"), "31"},
        {QString::fromUtf8("TED - OUTRO TITULAR"), "41"},
        {QString::fromUtf8("TED - MESMO TITULAR"), "43"},
        {QString::fromUtf8("CARTÃO SALÁRIO"), "60"},
        {QString::fromUtf8("PIX TRANSFERÊNCIA"), "45"},
        {QString::fromUtf8("PIX QR-CODE"), "47"},
    };
    return t;
}

const QVector<Tipo>& tiposSantander() {
    static const QVector<Tipo> t = {
        {QString::fromUtf8("Crédito em Conta Corrente"), "01"},
        {QString::fromUtf8("Transferências para outros bancos (DOC, TED CIP e TED STR)"), "03"},
        {QString::fromUtf8("Crédito em Conta Poupança"), "05"},
        {QString::fromUtf8("Ordem de Pagamento/Recibo"), "10"},
        {QString::fromUtf8("Pagamento de Contas e Tributos com Código de Barras"), "11"},
        {QString::fromUtf8("Tributo - DARF Normal"), "16"},
        {QString::fromUtf8("Tributo - GPS (Guia da Previdência Social)"), "17"},
        {QString::fromUtf8("Tributo - DARF Simples"), "18"},
        {QString::fromUtf8("Caixa \"Autenticação\""), "20"},
        {QString::fromUtf8("Tributo - GARE SP ICMS"), "22"},
        {QString::fromUtf8("Tributo - GARE SP DR"), "23"},
        {QString::fromUtf8("Tributo - GARE SP ITCMD"), "24"},
        {QString::fromUtf8("Tributo - IPVA SP, RS e MG"), "25"},
        {QString::fromUtf8("Tributo - LICENCIAMENTO SP, RS e MG"), "26"},
        {QString::fromUtf8("Tributo - DPVAT SP, RS e MG"), "27"},
        {QString::fromUtf8("Liquidação de Títulos do Próprio Banco"), "30"},
        {QString::fromUtf8("Liquidação de Títulos outros Bancos"), "31"},
        {QString::fromUtf8("Ordem de Crédito por Teleprocessamento - OCT"), "35"},
    };
    return t;
}

const QVector<Tipo>& tiposBradescoCnab240() {
    static const QVector<Tipo> t = {
        {QString::fromUtf8("Cadastro de favorecidos \t"), "99"},
        {QString::fromUtf8("Cartão Salário\t"), "04"},
        {QString::fromUtf8("Cheque Pagamento / Administrativo\t"), "02"},
        {QString::fromUtf8("Crédito em Conta Corrente\t"), "01"},
        {QString::fromUtf8("Crédito em Conta Poupança\t"), "05"},
        {QString::fromUtf8("Débito em Conta Corrente\t"), "50"},
        {QString::fromUtf8("Depósito Judicial em Conta Corrente\t"), "71"},
        {QString::fromUtf8("Depósito Judicial em Poupança\t"), "72"},
        {QString::fromUtf8("DOC/TED\t"), "03"},
        {QString::fromUtf8("Extrato de Conta Corrente\t"), "40"},
        {QString::fromUtf8("Extrato de Conta Investimento\t"), "73"},
        {QString::fromUtf8("Extrato para Gestão de Caixa\t"), "70"},
        {QString::fromUtf8("Liquidação de Títulos do Próprio Banco"), "30"},
        {QString::fromUtf8("OP à Disposição\t"), "10"},
        {QString::fromUtf8("Pagamento com Autenticação\t"), "20"},
        {QString::fromUtf8("Pagamento de Contas e Tributos com Código de Barras\t"), "11"},
        {QString::fromUtf8("Pagamento de Títulos de Outros Bancos"), "31"},
        {QString::fromUtf8("Pix QR-CODE"), "47"},
        {QString::fromUtf8("Pix Transferência"), "45"},
        {QString::fromUtf8("TED - Mesma Titularidade \t"), "43"},
        {QString::fromUtf8("TED - Outra Titularidade \t"), "41"},
        {QString::fromUtf8("TED para Transferência de Conta Investimento\t"), "44"},
        {QString::fromUtf8("Tributo - DARF Normal\t"), "16"},
        {QString::fromUtf8("Tributo - DARF Simples\t"), "18"},
        {QString::fromUtf8("Tributo - DARJ\t"), "21"},
        {QString::fromUtf8("Tributo - DPVAT\t"), "27"},
        {QString::fromUtf8("Tributo - GARE-SP DR\t"), "23"},
        {QString::fromUtf8("Tributo - GARE-SP ICMS\t"), "22"},
        {QString::fromUtf8("Tributo - GARE-SP ITCMD\t"), "24"},
        {QString::fromUtf8("Tributo - GPS (Guia da Previdência Social)\t"), "17"},
        {QString::fromUtf8("Tributo - IPTU - Prefeituras\t"), "19"},
        {QString::fromUtf8("Tributo - IPVA\t"), "25"},
        {QString::fromUtf8("Tributo - Licenciamento\t"), "26"},
    };
    return t;
}

QStringList textos(const QVector<Tipo>& tipos) {
    QStringList s;
    for (const Tipo& t : tipos) s << t.texto;
    return s;
}

int indiceDoTexto(const QVector<Tipo>& tipos, const QString& texto) {
    for (int i = 0; i < tipos.size(); ++i)
        if (tipos[i].texto == texto) return i;
    return -1;
}

const QVector<CodigoGps>& codigosGps() {
    static const QVector<CodigoGps> t = {
        {1201, QString::fromUtf8("Parcelamento de Débito - Pessoa Física - DEBCAD"), 1},
        {3204, QString::fromUtf8("Parcelamento de Débito - DEBCAD"), 1},
        {4006, QString::fromUtf8("Pagamento de Débito - DEBCAD"), 1},
        {6440, QString::fromUtf8("Depósito Recursal - DEBCAD"), 1},
        {6009, QString::fromUtf8("Pagamento de Dívida Ativa - Débito - Referência"), 2},
        {6106,
         QString::fromUtf8(
             "Pagamento de Dívida Ativa Parcelamento - Referência (Preenchimento exclusivo pelo INSS)"),
         2},
        {6203, QString::fromUtf8("Pagamento de Dívida Ativa - Acordo Judicial - Referência"), 2},
        {6300, QString::fromUtf8("Pagamento de Dívida Ativa - Cobrança Amigável - Referência"), 2},
        {8001, QString::fromUtf8("Pagamento de Dívida Ativa - Referência - Parcelamento Administrativo"), 2},
        {8109, QString::fromUtf8("Pagamento de Dívida Ativa - Referência - Parcelamento Judicial"), 2},
        {8133, QString::fromUtf8("Pagamento de Dívida Ativa - Referência - Parcelamento Especial"), 2},
        {8141, QString::fromUtf8("Pagamento de Dívida Ativa - Referência - Parcelamento Excepcional"), 2},
        {8150, QString::fromUtf8("Pagamento de Dívida Ativa - Referência - Lei 11.941"), 2},
        {8168, QString::fromUtf8("Pagamento de Dívida Ativa - Referência - Parcelamento Simplificado"), 2},
        {8176, QString::fromUtf8("Pagamento de Dívida Ativa - Referência - Reparcelamento"), 2},
        {8206, QString::fromUtf8("Pagamento de Dívida Ativa - Referência - Recolhimento Integral"), 2},
        {8257, QString::fromUtf8("Pagamento de Dívida Ativa - Referência - Conversão de Depósito"), 2},
        {2003, QString::fromUtf8("Simples - CNPJ"), 3},
        {2011, QString::fromUtf8("Simples - Recolhimento em Reclamatória Trabalhista - CNPJ"), 3},
        {2020, QString::fromUtf8("Simples - Órgão do Poder Público - CNPJ"), 3},
        {2100, QString::fromUtf8("Empresas em Geral CNPJ"), 3},
        {2119, QString::fromUtf8("Empresas em Geral - Recolhimento exclusivo para Outras Entidades - CNPJ"),
         3},
        {2305, QString::fromUtf8("Entidades Filantrópicas com Isenção Total ou Parcial - CNPJ"), 3},
        {2402, QString::fromUtf8("Órgãos do Poder Público - CNPJ"), 3},
        {2437,
         QString::fromUtf8("Órgãos do Poder Público - Recolhimento sobre aquisição de produto rural do "
                           "Produtor Rural pessoa física - CNPJ"),
         3},
        {2445,
         QString::fromUtf8("Órgãos do Poder Público - Recolhimento sobre contratação de transportador "
                           "rodoviário autônomo - CNPJ"),
         3},
        {2500,
         QString::fromUtf8(
             "Recolhimento sobre receita bruta de espetáculos desportivos e contrato de patrocínio - CNPJ"),
         3},
        {2607, QString::fromUtf8("Recolhimento sobre comercialização de produto rural - CNPJ"), 3},
        {2615,
         QString::fromUtf8(
             "Recolhimento sobre comercialização de produto rural - Exclusivo para o SENAR - CNPJ"),
         3},
        {2631,
         QString::fromUtf8("Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço - CNPJ"),
         3},
        {2640,
         QString::fromUtf8(
             "Contribuição retida sobre NF/Fatura da prestadora de serviço - Órgão do Poder Público - CNPJ"),
         3},
        {2909, QString::fromUtf8("Reclamatória Trabalhista - CNPJ"), 3},
        {2917,
         QString::fromUtf8("Reclamatória Trabalhista - Recolhimento exclusivo para Outras Entidades - CNPJ"),
         3},
        {3000, QString::fromUtf8("ARO - Aviso de Regularização de Obra - CNPJ"), 3},
        {4103, QString::fromUtf8("Pagamento de Débito - Reclamatória Trabalhista - CNPJ"), 3},
        {4316, QString::fromUtf8("Pagamento de Débito - Reclamatória Trabalhista - CNPJ (prazo)"), 3},
        {5037, QString::fromUtf8("Programa de Recuperação Fiscal - REFIS - CNPJ"), 3},
        {5045,
         QString::fromUtf8("Programa de Recuperação Fiscal - REFIS - Exclusivo para Outras Entidades - CNPJ"),
         3},
        {5053, QString::fromUtf8("Parcelamento REFIS - CNPJ"), 3},
        {5061, QString::fromUtf8("Parcelamento REFIS - Exclusivo para Outras Entidades - CNPJ"), 3},
        {5088, QString::fromUtf8("Parcelamento Especial - PAES - CNPJ"), 3},
        {5096, QString::fromUtf8("Parcelamento Especial - PAES - Exclusivo para Outras Entidades - CNPJ"), 3},
        {5100, QString::fromUtf8("Parcelamento Excepcional - PAEX - CNPJ"), 3},
        {5118, QString::fromUtf8("Parcelamento Excepcional - PAEX - Exclusivo para Outras Entidades - CNPJ"),
         3},
        {5126, QString::fromUtf8("Parcelamento da Lei 11.941 - CNPJ"), 3},
        {5134, QString::fromUtf8("Parcelamento da Lei 11.941 - Exclusivo para Outras Entidades - CNPJ"), 3},
        {6408, QString::fromUtf8("Depósito Recursal - CNPJ"), 3},
        {2208, QString::fromUtf8("Empresas em Geral CEI"), 6},
        {2216, QString::fromUtf8("Empresas em Geral - Recolhimento exclusivo para Outras Entidades - CEI"),
         6},
        {2321, QString::fromUtf8("Entidades Filantrópicas com Isenção Total ou Parcial - CEI"), 6},
        {2429, QString::fromUtf8("Órgãos do Poder Público - CEI"), 6},
        {2658, QString::fromUtf8("Contribuição retida sobre NF/Fatura da prestadora de serviço - CEI"), 6},
        {2682,
         QString::fromUtf8(
             "Contribuição retida sobre NF/Fatura da prestadora de serviço - Órgão do Poder Público - CEI"),
         6},
        {2704, QString::fromUtf8("Recolhimento sobre comercialização de produto rural - CEI"), 6},
        {2712,
         QString::fromUtf8(
             "Recolhimento sobre comercialização de produto rural - Exclusivo para o SENAR - CEI"),
         6},
        {2801, QString::fromUtf8("Reclamatória Trabalhista - CEI"), 6},
        {2810,
         QString::fromUtf8("Reclamatória Trabalhista - Recolhimento exclusivo para Outras Entidades - CEI"),
         6},
        {3107, QString::fromUtf8("ARO - Aviso de Regularização de Obra - CEI"), 6},
        {6432, QString::fromUtf8("Depósito Recursal - CEI"), 6},
        {1007, QString::fromUtf8("Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP"), 7},
        {1104, QString::fromUtf8("Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP"), 7},
        {1120,
         QString::fromUtf8(
             "Contribuinte Individual - Recolhimento Mensal - Com dedução de 45% - NIT/PIS/PASEP"),
         7},
        {1147,
         QString::fromUtf8(
             "Contribuinte Individual - Recolhimento Trimestral - Com dedução de 45% - NIT/PIS/PASEP"),
         7},
        {1406, QString::fromUtf8("Facultativo - Recolhimento Mensal - NIT/PIS/PASEP"), 7},
        {1457, QString::fromUtf8("Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP"), 7},
        {1503, QString::fromUtf8("Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP"), 7},
        {1554, QString::fromUtf8("Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP"), 7},
        {1600, QString::fromUtf8("Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP"), 7},
        {1651, QString::fromUtf8("Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP"), 7},
        {1708, QString::fromUtf8("Recolhimento após o vencimento - Reclamatória Trabalhista - NIT/PIS/PASEP"),
         7},
        {6467, QString::fromUtf8("Depósito Recursal - NIT/PIS/PASEP"), 7},
        {6459, QString::fromUtf8("Depósito Recursal - NB"), 8},
        {9008, QString::fromUtf8("Restituição de Benefício - NB"), 8},
        {9016, QString::fromUtf8("Restituição de Benefício - Pago Indevidamente - NB"), 8},
        {4200, QString::fromUtf8("Pagamento de Débito - Nº do Título de Cobrança"), 9},
        {4308, QString::fromUtf8("Pagamento de Débito - Nº do Título - Reclamatória Trabalhista"), 9},
    };
    return t;
}

const QVector<QPair<QString, QString>>& filiaisCitibank() {
    static const QVector<QPair<QString, QString>> t = {{"001", QString::fromUtf8("SÃO PAULO")},
                                                       {"003", "RIO DE JANEIRO"},
                                                       {"004", "CAMPINAS"},
                                                       {"006", "RECIFE"},
                                                       {"007", "SALVADOR"},
                                                       {"008", "BRASILIA"},
                                                       {"009", "BELO HORIZONTE"},
                                                       {"010", "CURITUBA"},
                                                       {"011", "PORTO ALEGRE"},
                                                       {"016", QString::fromUtf8("RIBEIRÃO PRETO")},
                                                       {"021", "CAMPO GRANDE"}};
    return t;
}

}  // namespace modalidade
