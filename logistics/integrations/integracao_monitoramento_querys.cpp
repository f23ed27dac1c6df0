// The queries of the trip-monitoring console: the company's parameters, the resource rows of the
// integration tables, the load with its driver, vehicle and orders, and what each service is told of it.
#include "logistics/integrations/integracao_monitoramento_viagens.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"

namespace {

// The load, by company and number.
const char* const kDoRomaneio = " WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n";

// The delivery points of the load's orders: one per customer and loading order, the customer being the
// order's shipment customer when set, the address the order's delivery place when it has one.
QString pontosDoRomaneio(bool semCancelados) {
    auto doLocal = [](const char* coluna, const char* alias) {
        return QString("       NVL2(P.SEQUENCIAL_LOCAL_ENTREGA, L.%1, C.%1) %2").arg(coluna, alias);
    };
    return QString("SELECT DISTINCT C.CODIGO_CLIENTE, P.ORDEM_CARREGAMENTO, C.NOME_FANTASIA, C.RAZAO_SOCIAL, C.CGC,\n") +
           doLocal("ENDERECO", "ENDERECO_LOCAL") + ",\n" + doLocal("NUMERO", "NUMERO") + ",\n" +
           doLocal("BAIRRO", "BAIRRO_LOCAL") + ",\n" + doLocal("CIDADE", "CIDADE_LOCAL") + ",\n" +
           doLocal("UF", "ESTADO") + ",\n" + doLocal("CEP", "CEP_LOCAL") + ",\n" + doLocal("LATITUDE", "LATITUDE_LOCAL") +
           ",\n" + doLocal("LONGITUDE", "LONGITUDE_LOCAL") +
           "\n  FROM KORVA_VEN.PEDIDO P\n"
           "  JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE)\n"
           "  LEFT JOIN KORVA_VEN.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA\n"
           " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n" +
           (semCancelados ? "   AND NVL(P.SITUACAO, ' ') <> 'C'\n" : "");
}

// The trade name without the letters the services refuse, and the address ending with its number, cut so
// that the whole stays within 50 characters.
const char* const kNomeSemAcento = "REPLACE(REPLACE(REPLACE(%1, 'Ç', 'C'), 'Ã', 'A'), 'Õ', 'O')";
const char* const kEnderecoComNumero =
    "SUBSTR(X.ENDERECO_LOCAL, 1, 49 - NVL(LENGTH(X.NUMERO), 0)) || ',' || X.NUMERO ENDERECO";

QString locaisTrafegus(const QString& filtro) {
    return "SELECT X.CODIGO_CLIENTE, SUBSTR(" + QString(kNomeSemAcento).arg("X.NOME_FANTASIA") + ", 1, 30) NOME_FANTASIA,\n       " +
           kEnderecoComNumero +
           ", X.NUMERO, SUBSTR(X.CIDADE_LOCAL, 1, 30) MUNICIPIO,\n"
           "       SUBSTR(X.BAIRRO_LOCAL, 1, 30) BAIRRO, X.ESTADO, KORVA.SO_NUMERO(X.CEP_LOCAL) CEP,\n"
           "       SUBSTR(X.LATITUDE_LOCAL, 1, 10) LATITUDE, SUBSTR(X.LONGITUDE_LOCAL, 1, 10) LONGITUDE,\n"
           "       SUBSTR(REPLACE(REPLACE(REPLACE(X.CGC, '.', ''), '/', ''), '-', ''), 1, 14) CNPJ,\n"
           "       (SELECT MIN(NVL(CID.CODIGO_MUNICIPIO_IBGE, CID.CODIGO_IBGE)) FROM KORVA_FIN.CIDADE CID\n"
           "         WHERE (UPPER(CID.NOME) = UPPER(X.CIDADE_LOCAL) OR UPPER(CID.DESCRICAO) = UPPER(X.CIDADE_LOCAL))\n"
           "           AND CID.UF = X.ESTADO) CODIGO_MUNICIPIO_IBGE,\n"
           "       X.ORDEM_CARREGAMENTO\n"
           "  FROM (" +
           pontosDoRomaneio(false) + ") X\n WHERE NVL(X.ESTADO, ' ') <> 'EX'\n" + filtro +
           " ORDER BY X.ORDEM_CARREGAMENTO, X.CODIGO_CLIENTE";
}

// The authorised CT-e of the load that carry notes of the customer's orders.
const char* const kConhecimentos =
    "SELECT DISTINCT CT.NUMERO_DOCUMENTO, CT.VALOR_PRESTACAO_SERVICO_TOTAL, CT.ID_CTE\n"
    "  FROM KORVA_FIS.CTE CT\n"
    "  JOIN KORVA_FIS.CTE_DOCUMENTO D ON D.ID_CTE = CT.ID_CTE\n"
    "  JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.CHAVE_ACESSO = D.CHAVE_ACESSO\n"
    "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
    "  JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    " WHERE CT.SITUACAO = 'A' AND NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n";

}  // namespace

db::Query* TF_IntegracaoMonitoramentoViagens::novaQuery(const char* nome, const QString& sql) {
    auto* q = new db::Query;
    q->objectName = nome;
    q->setSql(sql);
    registerDataSet(q);
    return q;
}

void TF_IntegracaoMonitoramentoViagens::criarQuerys() {
    auto nova = [this](const char* nome, const QString& sql) { return novaQuery(nome, sql); };
    Q_Parametros = nova("Q_Parametros",
                        "SELECT LAYOUT_INTEGRACAO, ID_API_CARGA_PATHFIND, ID_API_CARGA_TRAFEGUS, CODIGO_PGR_PADRAO,\n"
                        "       ID_API_RAVEX, ID_EMPRESA_RAVEX, ID_EMBARCADOR_RAVEX, ID_API_APISUL, CNPJ_EMBARCADOR_APISULLOG\n"
                        "  FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    criarQuerysRavex();
    Q_ParametrosIntegracao = nova(
        "Q_ParametrosIntegracao",
        "SELECT API.ID_INTEGRACAO_API, API.NOME INTEGRACAO, TRIM(API.DOMINIO) OPERADOR, TRIM(API.USUARIO) USUARIO,\n"
        "       TRIM(API.SENHA) SENHA, TRIM(API.TOKEN) TOKEN, UPPER(RECURSO_API.NOME_RECURSO) NOME_RECURSO,\n"
        "       API.URL || RECURSO_API.STORED_PROCEDURE RECURSO, RECURSO_API.ID_INTEGRACAO_RECURSO,\n"
        "       TO_CHAR(RECURSO_API.PONTEIRO_INTEGRACAO, 'dd/mm/yyyy hh24:mi:ss') DATAINICIAL,\n"
        "       TO_CHAR(SYSDATE + 1, 'dd/mm/yyyy hh24:mi:ss') DATAFINAL\n"
        "  FROM KORVA_MAT.INTEGRACAO_RECURSO RECURSO_API\n"
        "  JOIN KORVA_MAT.INTEGRACAO_API API ON API.ID_INTEGRACAO_API = RECURSO_API.ID_INTEGRACAO_API\n"
        " WHERE upper(recurso_api.nome_recurso) = upper(:nome_recurso )\n"
        "   AND API.ID_INTEGRACAO_API = :id_integracao_api");
    Q_ValidaToken = nova("Q_ValidaToken",
                         "SELECT TRIM(API.TOKEN) TOKEN, RECURSO_API.PONTEIRO_INTEGRACAO PONTEIRO, RECURSO_API.FREQUENCIA\n"
                         "  FROM KORVA_MAT.INTEGRACAO_RECURSO RECURSO_API\n"
                         "  JOIN KORVA_MAT.INTEGRACAO_API API ON API.ID_INTEGRACAO_API = RECURSO_API.ID_INTEGRACAO_API\n"
                         " WHERE upper(recurso_api.nome_recurso) = upper(:nome_recurso )\n"
                         "   AND API.ID_INTEGRACAO_API = :id_integracao_api");
    Q_Romaneio = nova(
        "Q_Romaneio",
        QString("SELECT NVL(R.ID_VIAGEM_TRAFEGUS, 0) ID_VIAGEM_TRAFEGUS, NVL(P.ROTA_MONITORAMENTO_ID, 0) ROTA_MONITORAMENTO_ID,\n"
                "       LPAD(P.SEQUENCIAL_PEDIDO, 15, 0) SEQUENCIAL_PEDIDO, NVL(R.STATUS_MONITORAMENTO, 0) STATUS_MONITORAMENTO,\n"
                "       R.SEQUENCIAL_ROMANEIO, CASE WHEN P.ROTA_MONITORAMENTO_ID IS NULL THEN 1 ELSE 0 END "
                "ROTA_MONITORAMENTO_PENDENTE,\n"
                "       R.CODIGO_VEICULO, R.CODIGO_MOTORISTA, REPLACE(R.PLACA_VEICULO, ' ', '') PLACA_VEICULO,\n"
                "       DECODE(E.TIPO_RODADO, '00', 1, '03', 2, '01', 3, '04', 5, '05', 6, '02', 7) TIPO_RODADO,\n"
                "       ENT.CPF_CNPJ CPF_CNPJ_MOTORISTA, F.NOME, F.ID_ENTIDADE ID_ENTIDADE_MOTORISTA, F.ID_MOTORISTA_TRAFEGUS,\n"
                "       R.POLYLINE_ROTEIRIZADOR\n"
                "  FROM KORVA_VEN.ROMANEIO R\n"
                "  LEFT JOIN KORVA_RH.FUNCIONARIO F ON F.ID_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
                "  LEFT JOIN KORVA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = F.ID_ENTIDADE\n"
                "  LEFT JOIN KORVA_FRO.EQUIPAMENTO E ON E.ID_EQUIPAMENTO = R.CODIGO_VEICULO\n"
                "  LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n") +
            kDoRomaneio + " ORDER BY P.SEQUENCIAL_PEDIDO");
    DS_Romaneio = new db::DataSource(Q_Romaneio);
    Q_ValidaStatusRomaneio =
        nova("Q_ValidaStatusRomaneio",
             QString("SELECT NVL(R.STATUS_MONITORAMENTO, 0) STATUS_MONITORAMENTO,\n"
                     "       SUBSTR(R.ID_INTEGRACAO_APISUL, 1, INSTR(R.ID_INTEGRACAO_APISUL, '/') - 1) NUMEROSMP,\n"
                     "       SUBSTR(R.ID_INTEGRACAO_APISUL, INSTR(R.ID_INTEGRACAO_APISUL, '/') + 1) ANOSMP\n"
                     "  FROM KORVA_VEN.ROMANEIO R\n") +
                 kDoRomaneio);
    Q_ValidaRotaIdRomaneio = nova("Q_ValidaRotaIdRomaneio",
                                  "SELECT P.SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO P\n"
                                  " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND P.ROTA_MONITORAMENTO_ID IS NULL\n"
                                  " ORDER BY P.SEQUENCIAL_PEDIDO");
    Q_ValidaRotaMonitoramentoPOI =
        nova("Q_ValidaRotaMonitoramentoPOI",
             "SELECT P.ROTA_MONITORAMENTO_ID, P.ROTA_MONITORAMENTO_POI\n"
             "  FROM KORVA_VEN.PEDIDO P JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
             " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND P.ROTA_MONITORAMENTO_POI IS NOT NULL\n"
             " GROUP BY P.ROTA_MONITORAMENTO_ID, P.ROTA_MONITORAMENTO_POI\n"
             " ORDER BY MIN(P.SEQUENCIAL_PEDIDO), P.ROTA_MONITORAMENTO_POI");

    // Trafegus.
    Q_BuscaAjudanteRomaneio = nova(
        "Q_BuscaAjudanteRomaneio",
        QString("SELECT T.RAZAO_SOCIAL, FM.NOME MOTORISTA_NOME,\n"
                "       R.CODIGO_ENTREGADOR, FE.ID_ENTIDADE ID_ENTIDADE_ENTREGADOR, EE.CPF_CNPJ CPF_CNPJ_ENTREGADOR,\n"
                "       FE.NOME ENTREGADOR_NOME, R.CODIGO_ENTREGADOR2, FE2.ID_ENTIDADE ID_ENTIDADE_ENTREGADOR2,\n"
                "       EE2.CPF_CNPJ CPF_CNPJ_ENTREGADOR2, FE2.NOME ENTREGADOR_NOME2,\n"
                "       SUBSTR(KORVA_FRO.DESCRICAO_EQUIPAMENTO(R.CODIGO_VEICULO), 1, 100) DESCRICAO_VEICULO,\n"
                "       CASE WHEN R.CODIGO_ENTREGADOR IS NULL AND R.CODIGO_ENTREGADOR2 IS NULL THEN 0 ELSE 1 END "
                "POSSUI_ENTREGADOR\n"
                "  FROM KORVA_VEN.ROMANEIO R\n"
                "  LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
                "  LEFT JOIN KORVA_RH.FUNCIONARIO FM ON FM.ID_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
                "  LEFT JOIN KORVA_RH.FUNCIONARIO FE ON FE.ID_FUNCIONARIO = R.CODIGO_ENTREGADOR\n"
                "  LEFT JOIN KORVA_VEN.ENTIDADE EE ON EE.ID_ENTIDADE = FE.ID_ENTIDADE\n"
                "  LEFT JOIN KORVA_RH.FUNCIONARIO FE2 ON FE2.ID_FUNCIONARIO = R.CODIGO_ENTREGADOR2\n"
                "  LEFT JOIN KORVA_VEN.ENTIDADE EE2 ON EE2.ID_ENTIDADE = FE2.ID_ENTIDADE\n") +
            kDoRomaneio);
    Q_InserirViagemTrafegus = nova(
        "Q_InserirViagemTrafegus",
        "SELECT R.SEQUENCIAL_ROMANEIO VIAG_CODIGO_EXTERNO,\n"
        "       CASE WHEN SUM(CASE WHEN NF.UF_DEST <> NVL(NF.UF_EMITENTE, E.UF) THEN 1 ELSE 0 END) > 0 THEN '2' ELSE '1' END "
        "VIAG_TTRA_CODIGO,\n"
        "       PAR.CODIGO_PGR_PADRAO VIAG_PGPG_CODIGO, T.CGC DOCUMENTO_TRANSPORTADOR, T.RAZAO_SOCIAL, T.ID_ENTIDADE,\n"
        "       ROUND(SUM(NS.VALOR_TOTAL), 2) VIAG_VALOR_CARGA, PAR.CNPJ_EMBARCADOR_TRAFEGUS CNPJ_EMBA\n"
        "  FROM KORVA_VEN.ROMANEIO R\n"
        "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
        "  LEFT JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
        "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
        "  JOIN KORVA_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
        "  LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND (R.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)\n"
        "   AND NVL(R.SITUACAO, ' ') <> 'C'\n"
        " GROUP BY R.SEQUENCIAL_ROMANEIO, PAR.CODIGO_PGR_PADRAO, T.CGC, T.RAZAO_SOCIAL, T.ID_ENTIDADE,\n"
        "       PAR.CNPJ_EMBARCADOR_TRAFEGUS");
    Q_VeiculoTrafegus = nova("Q_VeiculoTrafegus",
                             QString("SELECT REPLACE(E.PLACA, ' ', '') PLACA FROM KORVA_VEN.ROMANEIO R\n"
                                     "  JOIN KORVA_FRO.EQUIPAMENTO E ON E.ID_EQUIPAMENTO = R.CODIGO_VEICULO\n") +
                                 kDoRomaneio);
    Q_MotoristaTrafegus = nova("Q_MotoristaTrafegus",
                               QString("SELECT F.NOME, ENT.CPF_CNPJ CPF_MOTO FROM KORVA_VEN.ROMANEIO R\n"
                                       "  JOIN KORVA_RH.FUNCIONARIO F ON F.ID_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
                                       "  LEFT JOIN KORVA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = F.ID_ENTIDADE\n") +
                                   kDoRomaneio);
    Q_OrigemEmpresaTrafegus = nova(
        "Q_OrigemEmpresaTrafegus",
        QString("SELECT E.NOME_FANTASIA, E.ENDERECO, E.CEP, E.NUMERO, E.BAIRRO, E.CIDADE, E.UF,\n"
                "       C.LATITUDE REFE_LATITUDE, C.LONGITUDE REFE_LONGITUDE\n"
                "  FROM KORVA_VEN.ROMANEIO R\n"
                "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
                "  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CGC = E.CGC\n") +
            kDoRomaneio);
    Q_LocalEntregaTrafegus = nova("Q_LocalEntregaTrafegus", locaisTrafegus({}));
    Q_ClienteUltimaEntregaTrafegus =
        nova("Q_ClienteUltimaEntregaTrafegus",
             locaisTrafegus("   AND X.ORDEM_CARREGAMENTO = (SELECT MIN(P.ORDEM_CARREGAMENTO) FROM KORVA_VEN.PEDIDO P\n"
                            "                                WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)\n"));
    Q_ConhecimentosTrafegus =
        nova("Q_ConhecimentosTrafegus",
             QString(kConhecimentos) + "   AND NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE) = :CODIGO_CLIENTE\n"
                                       " ORDER BY CT.NUMERO_DOCUMENTO");
    Q_ConhecimentoUltimaEntregaTrafegus = nova(
        "Q_ConhecimentoUltimaEntregaTrafegus",
        QString(kConhecimentos) + "   AND P.ORDEM_CARREGAMENTO = (SELECT MIN(P2.ORDEM_CARREGAMENTO) FROM KORVA_VEN.PEDIDO P2\n"
                                  "                                WHERE P2.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)\n"
                                  " ORDER BY CT.NUMERO_DOCUMENTO");
    Q_NFeConhecimentosTrafegus =
        nova("Q_NFeConhecimentosTrafegus",
             "SELECT NF.NUMERO_DOCUMENTO VNFI_NUMERO, NS.SEQUENCIAL_PEDIDO VNFI_PEDIDO, NS.VALOR_TOTAL VNFI_VALOR\n"
             "  FROM KORVA_FIS.CTE_DOCUMENTO D\n"
             "  JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.CHAVE_ACESSO = D.CHAVE_ACESSO\n"
             "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
             " WHERE D.ID_CTE = :ID_CTE AND NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
             " ORDER BY NF.NUMERO_DOCUMENTO");

    // Apisul.
    Q_RomaneioApisul = nova(
        "Q_RomaneioApisul",
        QString("SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_VEICULO, R.CODIGO_MOTORISTA,\n"
                "       REPLACE(REPLACE(R.PLACA_VEICULO, ' ', ''), '-', '') PLACA_VEICULO,\n"
                "       NVL(R.STATUS_MONITORAMENTO, 0) STATUS_MONITORAMENTO, T.RAZAO_SOCIAL TRANSPORTADORA_NOME,\n"
                "       T.CGC TRANSPORTADORA_CNPJ, R.DATA_SAIDA, R.DATA_SAIDA ESTIMATIVAINICIO, E.CGC CNPJ_EMPRESA,\n"
                "       R.HORARIO_SAIDA, R.OBSERVACOES, E.UF, R.ID_TIPO_OPERACAO_TRANSP\n"
                "  FROM KORVA_VEN.ROMANEIO R\n"
                "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
                "  LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n") +
            kDoRomaneio);
    Q_TipoOPeracaoApisul = nova("Q_TipoOPeracaoApisul",
                                "SELECT CODIGO_INTEGRACAO_APISULLOG FROM KORVA_VEN.TIPO_OPERACAO_TRANSP\n"
                                " WHERE ID_TIPO_OPERACAO_TRANSP = :ID_TIPO_OPERACAO_TRANSP");
    auto placa = [](int ordem, const char* tipo, const char* coluna) {
        return QString("SELECT %1 ORDEM, '%2' TIPO, REPLACE(REPLACE(R.%3, ' ', ''), '-', '') PLACA, R.CODIGO_VEICULO,\n"
                       "       R.SEQUENCIAL_TRANSPORTADORA FROM KORVA_VEN.ROMANEIO R\n")
                   .arg(ordem)
                   .arg(tipo, coluna) +
               kDoRomaneio;
    };
    Q_VeiculoApisul = nova(
        "Q_VeiculoApisul",
        "SELECT V.TIPO, V.PLACA, E.UF_PLACA, E.CODIGO_TIPO, TF.DESCRICAO TIPOFROTA, T.CGC TRANSPORTADORA_CNPJ,\n"
        "       E.RASTREADOR, E.ID_FABRICANTE, E.ID_TIPO_COMUNICACAO\n"
        "  FROM (" +
            placa(1, "PLACA_VEICULO", "PLACA_VEICULO") + "        UNION ALL " + placa(2, "PLACA_CARRETA", "PLACA_REBOQUE_1") +
            "        UNION ALL " + placa(3, "PLACA_CARRETA2", "PLACA_REBOQUE_2") +
            ") V\n"
            "  LEFT JOIN KORVA_FRO.EQUIPAMENTO E ON E.ID_EQUIPAMENTO = V.CODIGO_VEICULO\n"
            "  LEFT JOIN KORVA_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = E.CODIGO_TIPO\n"
            "  LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = V.SEQUENCIAL_TRANSPORTADORA\n"
            " WHERE V.PLACA IS NOT NULL\n"
            " ORDER BY V.ORDEM");
    Q_MotoristaApisul = nova("Q_MotoristaApisul",
                             QString("SELECT F.NOME MOTORISTA_NOME, ENT.CPF_CNPJ CPF_CNPJ_MOTO,\n"
                                     "       CASE WHEN ENT.TIPO_ENTIDADE = 'J' THEN 2 ELSE 1 END TIPOMOTORISTA\n"
                                     "  FROM KORVA_VEN.ROMANEIO R\n"
                                     "  JOIN KORVA_RH.FUNCIONARIO F ON F.ID_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
                                     "  LEFT JOIN KORVA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = F.ID_ENTIDADE\n") +
                                 kDoRomaneio);
    Q_LocalEntregaApisul = nova(
        "Q_LocalEntregaApisul",
        QString("SELECT * FROM (\n"
                "SELECT E.CODIGO_EMPRESA CODIGO_CLIENTE, E.RAZAO_SOCIAL NOME_FANTASIA, E.ENDERECO, E.NUMERO,\n"
                "       E.CIDADE MUNICIPIO, E.BAIRRO, E.UF ESTADO, E.CEP, 'DEMAIS PERCURSOS' PROJETO, 'DIVERSOS' TIPO_CARGA,\n"
                "       NULL VALOR, NULL ORDEM_CARREGAMENTO\n"
                "  FROM KORVA_VEN.ROMANEIO R JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n") +
            kDoRomaneio + "UNION ALL\nSELECT X.CODIGO_CLIENTE, SUBSTR(" + QString(kNomeSemAcento).arg("X.RAZAO_SOCIAL") +
            ", 1, 60) NOME_FANTASIA,\n       " + kEnderecoComNumero +
            ", X.NUMERO, SUBSTR(X.CIDADE_LOCAL, 1, 30) MUNICIPIO,\n"
            "       SUBSTR(X.BAIRRO_LOCAL, 1, 30) BAIRRO, X.ESTADO, KORVA.SO_NUMERO(X.CEP_LOCAL) CEP,\n"
            "       'DEMAIS PERCURSOS' PROJETO, 'DIVERSOS' TIPO_CARGA,\n"
            "       (SELECT SUM(NS.VALOR_TOTAL) FROM KORVA_MAT.NOTA_SAIDA NS\n"
            "          JOIN KORVA_VEN.PEDIDO P2 ON P2.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
            "         WHERE NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
            "           AND NVL(P2.CODIGO_CLIENTE_REMESSA, P2.CODIGO_CLIENTE) = X.CODIGO_CLIENTE) VALOR,\n"
            "       X.ORDEM_CARREGAMENTO\n"
            "  FROM (" +
            pontosDoRomaneio(true) +
            ") X\n WHERE NVL(X.ESTADO, ' ') <> 'EX'\n"
            ") PONTOS ORDER BY ORDEM_CARREGAMENTO DESC NULLS FIRST, CODIGO_CLIENTE");
}
