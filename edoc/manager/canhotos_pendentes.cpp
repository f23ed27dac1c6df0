#include "edoc/manager/canhotos_pendentes.h"

#include "edoc/manager/logotipo_relatorio.h"

namespace {

// Both branches read the outgoing note NS of a company whose sales parameter asks for the pending stubs;
// the first takes the notes of orders (load and plate of the order's load, the order's agent), the second
// the notes not billed automatically (their own load and plate, no agent).
const char* const kFiltro =
    "   AND NVL(NS.SITUACAO, ' ') <> 'C'\n"
    "   AND NS.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS WHERE USUARIO = USER)\n"
    "   AND NS.CODIGO_CLIENTE IN (SELECT C.CODIGO_CLIENTE FROM KORVA_MAT.NOTA_SAIDA C\n"
    "                              WHERE C.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14))\n"
    "   AND NS.DATA_SAIDA <= SYSDATE - NVL(PV.CANHOTO_PENDENTE_DIAS, 0)\n"
    "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA_CANHOTO NC\n"
    "                    WHERE NC.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND NC.NUMERO_CANHOTO IS NOT NULL)\n";

const char* const kColunas =
    "SELECT CL.CODIGO_CLIENTE, CL.CGC CNPJ, NVL(CL.RAZAO_SOCIAL, CL.NOME) RAZAO_SOCIAL, NF.NUMERO_DOCUMENTO NOTA,\n"
    "       NF.SERIE, TO_CHAR(NF.DATA_EMISSAO, 'DD/MM/YYYY') EMISSAO, NF.VALOR_TOTAL, %1 PLACA, %2 ROMANEIO, NS.SITUACAO,\n"
    "       NF.CHAVE_ACESSO CODBARRA, EM.RAZAO_SOCIAL EMPRESA, %3 AGENTE, USER USUARIO\n"
    "  FROM KORVA_MAT.NOTA_SAIDA NS\n"
    "  JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
    "  JOIN KORVA_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = NS.CODIGO_EMPRESA AND PV.IMPRIME_CANHOTO_PENDENTE_FAT = 1\n"
    "  JOIN KORVA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = NS.CODIGO_EMPRESA\n"
    "  JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n";

QString sqlRelatorio() {
    const QString pedidos =
        QString(kColunas).arg("R.PLACA_VEICULO", "P.SEQUENCIAL_ROMANEIO",
                              "P.CODIGO_REPRESENTANTE || ' - ' || RP.NOME") +
        "  JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
        "  LEFT JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
        "  LEFT JOIN KORVA_VEN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        " WHERE NF.ORIGEM = 'A'\n" +
        kFiltro;
    const QString avulsas = QString(kColunas).arg("NS.PLACA_VEICULO", "NS.SEQUENCIAL_ROMANEIO", "NULL") +
                            " WHERE NVL(NF.ORIGEM, ' ') <> 'A'\n" + kFiltro;
    return "SELECT * FROM (\n" + pedidos + "UNION ALL\n" + avulsas + ") ORDER BY RAZAO_SOCIAL, CODIGO_CLIENTE, NOTA";
}

}  // namespace

TCanhotosPendentes::TCanhotosPendentes() : pipeline(&Q_Relatorio, "ppDBRelatorio"), ppRelatorio("ppRelatorio") {
    Q_Relatorio.setSql(sqlRelatorio());
    ppRelatorio.pipeline = &pipeline;
    ppRelatorio.printIfEmpty = false;
    ppRelatorio.documentTitle = "Relação de Canhotos";
    report::Band& t = ppRelatorio.title();
    t.height = 18;
    cabecalhoComLogotipo(t, "Relação de Canhotos", 14);

    report::Group& cliente = ppRelatorio.addGroup("grpCliente", "CODIGO_CLIENTE");
    cliente.header.height = 8;
    cliente.header.addLabel("lblCliente", 10, 1, 18, 5, "Cliente:").font.bold = true;
    cliente.header.addDBText("dbCliente", 28, 1, 170, 5, "RAZAO_SOCIAL").font.bold = true;

    report::Band& d = ppRelatorio.detail();
    d.height = 34;
    d.addShape("shpNota", 10, 1, 90, 31);
    d.addLabel("lblNota", 12, 3, 22, 4, "Nota Saída:");
    d.addDBText("dbNota", 34, 3, 25, 4, "NOTA");
    d.addLabel("lblEmissao", 60, 3, 16, 4, "Emissão:");
    d.addDBText("dbEmissao", 76, 3, 22, 4, "EMISSAO");
    d.addLabel("lblValor", 12, 9, 22, 4, "Valor Total:");
    d.addDBText("dbValor", 34, 9, 30, 4, "VALOR_TOTAL", "#,0.00;-#,0.00");
    d.addLabel("lblCnpj", 12, 15, 22, 4, "CNPJ:");
    d.addDBText("dbCnpj", 34, 15, 60, 4, "CNPJ");
    d.addLabel("lblAgente", 12, 21, 22, 4, "Agente:");
    d.addDBText("dbAgente", 34, 21, 60, 4, "AGENTE");
    d.addLabel("lblRomaneio", 12, 27, 22, 4, "Romaneio:");
    d.addDBText("dbRomaneio", 34, 27, 20, 4, "ROMANEIO");
    d.addLabel("lblPlaca", 58, 27, 12, 4, "Placa");
    d.addDBText("dbPlaca", 70, 27, 25, 4, "PLACA");
    // The stub itself.
    d.addShape("shpCanhoto", 102, 1, 98, 31);
    d.addDBText("dbEmpresa", 104, 2, 70, 4, "EMPRESA");
    d.addLabel("lblNFe", 178, 2, 20, 4, "NF-e").align = report::Align::Center;
    d.addLabel("lblNumero", 178, 7, 6, 4, "Nº");
    d.addDBText("dbNumeroCanhoto", 184, 7, 15, 4, "NOTA");
    d.addLabel("lblSerie", 178, 12, 13, 4, "SÉRIE :");
    d.addDBText("dbSerieCanhoto", 191, 12, 8, 4, "SERIE");
    d.addShape("shpData", 104, 7, 30, 10);
    d.addLabel("lblDataRecebimento", 105, 7.5, 28, 3, "DATA DE RECEBIMENTO").font.sizePt = 6;
    d.addShape("shpRecebedor", 135, 7, 41, 10);
    d.addLabel("lblRecebedor", 136, 7.5, 39, 3, "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR").font.sizePt = 6;
    d.addBarCode("bcChave", 104, 19, 94, 11, "CODBARRA", "Code128").showBarCodeText = false;

    ppRelatorio.pageFooter().height = 6;
    ppRelatorio.pageFooter().addDBText("dbUsuario", 10, 1, 60, 4, "USUARIO");
}

TCanhotosPendentes::~TCanhotosPendentes() = default;

bool TCanhotosPendentes::abrir() {
    Q_Relatorio.close();
    Q_Relatorio.open();
    return !Q_Relatorio.isEmpty();
}
