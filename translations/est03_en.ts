<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>Dialogs</name>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Erro desconhecido</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>LookupColumns</name>
    <message>
        <source>Código Empresa</source>
        <translation>Company Code</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cold Room</translation>
    </message>
    <message>
        <source>Número Câmara</source>
        <translation>Cold Room No.</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Ordem venda</source>
        <translation>Sales order</translation>
    </message>
    <message>
        <source>Número ref.</source>
        <translation>Customer ref.</translation>
    </message>
    <message>
        <source>Código Produto</source>
        <translation>Product Code</translation>
    </message>
    <message>
        <source>Número Lote</source>
        <translation>Lot No.</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Slaughter Date</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
</context>
<context>
    <name>MostraFormulario</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server&apos;s date and time are too far from this computer&apos;s.</translation>
    </message>
</context>
<context>
    <name>OrdenaPorTitulo</name>
    <message>
        <source>Erro no filtro!</source>
        <translation>Filter error!</translation>
    </message>
</context>
<context>
    <name>PageRenderer</name>
    <message>
        <source>Não foi possível iniciar a impressora.</source>
        <translation>The printer could not be started.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;.</source>
        <translation>The file &quot;%1&quot; could not be written.</translation>
    </message>
</context>
<context>
    <name>PrintSpool</name>
    <message>
        <source>A impressora &quot;%1&quot; não está disponível.</source>
        <translation>The printer &quot;%1&quot; is not available.</translation>
    </message>
    <message>
        <source>A impressora &quot;%1&quot; recusou a impressão.</source>
        <translation>The printer &quot;%1&quot; refused the print job.</translation>
    </message>
    <message>
        <source>Nenhuma impressora está instalada.</source>
        <translation>No printer is installed.</translation>
    </message>
    <message>
        <source>Não foi possível preparar a impressão.</source>
        <translation>The print job could not be prepared.</translation>
    </message>
</context>
<context>
    <name>StockLayouts</name>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Estoque Físico por Câmara e Endereço (Analítico)</source>
        <translation>Physical Stock by Cold Room and Location (Detailed)</translation>
    </message>
    <message>
        <source>Estoque Físico por Câmara e Endereço (Sintético)</source>
        <translation>Physical Stock by Cold Room and Location (Summary)</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Estoque em:</source>
        <translation>Stock at:</translation>
    </message>
    <message>
        <source>Linha:</source>
        <translation>Line:</translation>
    </message>
    <message>
        <source>Câmara:</source>
        <translation>Cold Room:</translation>
    </message>
    <message>
        <source>Contrato:</source>
        <translation>Contract:</translation>
    </message>
    <message>
        <source>Tipo Conservação:</source>
        <translation>Storage Type:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Product:</translation>
    </message>
    <message>
        <source>Mix de Produto:</source>
        <translation>Product Mix:</translation>
    </message>
    <message>
        <source>Data Base:</source>
        <translation>Base Date:</translation>
    </message>
    <message>
        <source>Almoxarifado:</source>
        <translation>Warehouse:</translation>
    </message>
    <message>
        <source>SIF:</source>
        <translation>SIF:</translation>
    </message>
    <message>
        <source>Espécie Movimento:</source>
        <translation>Movement Type:</translation>
    </message>
    <message>
        <source>Produção:</source>
        <translation>Production:</translation>
    </message>
    <message>
        <source>Endereço:</source>
        <translation>Location:</translation>
    </message>
    <message>
        <source>Embalagem:</source>
        <translation>Packing:</translation>
    </message>
    <message>
        <source>Listar Somente Caixas em Câmaras Disponíveis para Venda</source>
        <translation>Only boxes in cold rooms available for sale</translation>
    </message>
    <message>
        <source>Listar Caixas com produção &quot;Bloqueada&quot;</source>
        <translation>List boxes with &quot;Blocked&quot; production</translation>
    </message>
    <message>
        <source>Listar Caixas somente com produção &quot;Bloqueada&quot;</source>
        <translation>List only boxes with &quot;Blocked&quot; production</translation>
    </message>
    <message>
        <source>Dias Estoque:</source>
        <translation>Days in Stock:</translation>
    </message>
    <message>
        <source>0 à 9999</source>
        <translation>0 to 9999</translation>
    </message>
    <message>
        <source>0 à 99999</source>
        <translation>0 to 99999</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Production</translation>
    </message>
    <message>
        <source>Data Validade</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Pçs</source>
        <translation>Pcs</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Total Câmara:</source>
        <translation>Cold Room Total:</translation>
    </message>
    <message>
        <source>TOTAL:</source>
        <translation>TOTAL:</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Printed</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>SALDO ESTOQUE</source>
        <translation>STOCK BALANCE</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Cx</source>
        <translation>Bx</translation>
    </message>
    <message>
        <source>Kg</source>
        <translation>Kg</translation>
    </message>
    <message>
        <source>Média</source>
        <translation>Avg.</translation>
    </message>
    <message>
        <source>Dias Estoque</source>
        <translation>Days in Stock</translation>
    </message>
    <message>
        <source>Não Endereçadas</source>
        <translation>Not Located</translation>
    </message>
    <message>
        <source>Endereçadas</source>
        <translation>Located</translation>
    </message>
    <message>
        <source>TOTAL</source>
        <translation>TOTAL</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Etiquetas</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Production</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cold Room</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contract</translation>
    </message>
    <message>
        <source>Ordem venda</source>
        <translation>Sales order</translation>
    </message>
    <message>
        <source>Numero ref.</source>
        <translation>Customer ref.</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>N.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Embalagem</source>
        <translation>Packing</translation>
    </message>
    <message>
        <source>Família:</source>
        <translation>Family:</translation>
    </message>
    <message>
        <source>Grupo:</source>
        <translation>Group:</translation>
    </message>
    <message>
        <source>Classificação Abate</source>
        <translation>Slaughter Classification</translation>
    </message>
    <message>
        <source>Lote:</source>
        <translation>Lot:</translation>
    </message>
    <message>
        <source>Qtde Caixas</source>
        <translation>Boxes</translation>
    </message>
    <message>
        <source>Quilos</source>
        <translation>Kilos</translation>
    </message>
    <message>
        <source>Dt. Produção</source>
        <translation>Production</translation>
    </message>
    <message>
        <source>Qtde Dias</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>SIF</source>
        <translation>SIF</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Grand Total</translation>
    </message>
    <message>
        <source>Nomenclatura:</source>
        <translation>Nomenclature:</translation>
    </message>
    <message>
        <source>Dias Produção</source>
        <translation>Days Produced</translation>
    </message>
    <message>
        <source>Dias Validade</source>
        <translation>Days to Expiry</translation>
    </message>
    <message>
        <source>Rastreabilidade</source>
        <translation>Traceability</translation>
    </message>
    <message>
        <source>Pc</source>
        <translation>Pc</translation>
    </message>
    <message>
        <source>Quebra:</source>
        <translation>Grouping:</translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation>Detailed</translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Agrupar Etiquetas Endereçadas</source>
        <translation>List Located Labels Separately</translation>
    </message>
    <message>
        <source>Lote Abate:</source>
        <translation>Slaughter Lot:</translation>
    </message>
    <message>
        <source>Tendal</source>
        <translation>Carcass</translation>
    </message>
    <message>
        <source>Desossa</source>
        <translation>Boning</translation>
    </message>
    <message>
        <source>Miúdos</source>
        <translation>Offal</translation>
    </message>
    <message>
        <source>Sub-Produto</source>
        <translation>By-product</translation>
    </message>
    <message>
        <source>Tipo Produto:</source>
        <translation>Product Type:</translation>
    </message>
    <message>
        <source>nenhum</source>
        <translation>none</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>%1 à %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Somente Caixas em Câmaras Disponíveis para Venda</source>
        <translation>Only boxes in cold rooms available for sale</translation>
    </message>
    <message>
        <source>Produção Bloqueada: Não Listar</source>
        <translation>Blocked Production: Do not list</translation>
    </message>
    <message>
        <source>Produção Bloqueada: Lista somente bloqueadas</source>
        <translation>Blocked Production: Blocked only</translation>
    </message>
    <message>
        <source> (Analítico)</source>
        <translation> (Detailed)</translation>
    </message>
    <message>
        <source> (Sintético)</source>
        <translation> (Summary)</translation>
    </message>
    <message>
        <source>Estoque Físico Produto, Data Produção e Validade</source>
        <translation>Stock by Product, Production Date and Expiry</translation>
    </message>
    <message>
        <source>Estoque Físico Produto, Data Produção e SIF</source>
        <translation>Stock by Product, Production Date and SIF</translation>
    </message>
    <message>
        <source>Estoque Físico por Produto e Data de Produção</source>
        <translation>Physical Stock by Product and Production Date</translation>
    </message>
    <message>
        <source>Rua:</source>
        <translation>Aisle:</translation>
    </message>
    <message>
        <source>Coluna:</source>
        <translation>Column:</translation>
    </message>
    <message>
        <source>Nível:</source>
        <translation>Level:</translation>
    </message>
    <message>
        <source>Apto:</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>Estoque Físico por Contrato</source>
        <translation>Physical Stock by Contract</translation>
    </message>
    <message>
        <source>Estoque Físico por Linha de Produto</source>
        <translation>Physical Stock by Product Line</translation>
    </message>
    <message>
        <source>Estoque Físico por Câmara</source>
        <translation>Physical Stock by Cold Room</translation>
    </message>
    <message>
        <source>Estoque Físico por Data de Produção</source>
        <translation>Physical Stock by Production Date</translation>
    </message>
    <message>
        <source>Estoque Físico por Código de Rastreabilidade</source>
        <translation>Physical Stock by Traceability Code</translation>
    </message>
    <message>
        <source>Estoque Físico por Família e Grupo</source>
        <translation>Physical Stock by Family and Group</translation>
    </message>
    <message>
        <source>Estoque Físico por Tipo Conservação</source>
        <translation>Physical Stock by Storage Type</translation>
    </message>
    <message>
        <source>Estoque Físico por Classificação Abate</source>
        <translation>Physical Stock by Slaughter Classification</translation>
    </message>
    <message>
        <source>Estoque Físico por Nomenclatura e Linha Produto</source>
        <translation>Physical Stock by Nomenclature and Product Line</translation>
    </message>
    <message>
        <source>Lote Separação</source>
        <translation>Picking Lot</translation>
    </message>
    <message>
        <source>Estoque Físico por Data de Embalagem / Produção</source>
        <translation>Physical Stock by Packing / Production Date</translation>
    </message>
    <message>
        <source>Estoque Físico por Almoxarifado</source>
        <translation>Physical Stock by Warehouse</translation>
    </message>
    <message>
        <source>Estoque Físico por Almoxarifado (Sintético)</source>
        <translation>Physical Stock by Warehouse (Summary)</translation>
    </message>
    <message>
        <source>Estoque Físico por Classificação Abate (Sintético)</source>
        <translation>Physical Stock by Slaughter Classification (Summary)</translation>
    </message>
    <message>
        <source>Estoque Físico por Contrato (Sintético)</source>
        <translation>Physical Stock by Contract (Summary)</translation>
    </message>
    <message>
        <source>Estoque Físico por Câmara (Sintético)</source>
        <translation>Physical Stock by Cold Room (Summary)</translation>
    </message>
    <message>
        <source>Estoque Físico por Código de Rastreabilidade (Sintético)</source>
        <translation>Physical Stock by Traceability Code (Summary)</translation>
    </message>
    <message>
        <source>Estoque Físico por Data de Embalagem / Produção (Sintético)</source>
        <translation>Physical Stock by Packing / Production Date (Summary)</translation>
    </message>
    <message>
        <source>Estoque Físico por Data de Produção (Sintético)</source>
        <translation>Physical Stock by Production Date (Summary)</translation>
    </message>
    <message>
        <source>Estoque Físico por Família e Grupo (Sintético)</source>
        <translation>Physical Stock by Family and Group (Summary)</translation>
    </message>
    <message>
        <source>Estoque Físico por Linha de Produto (Sintético)</source>
        <translation>Physical Stock by Product Line (Summary)</translation>
    </message>
    <message>
        <source>Estoque Físico por Nomenclatura e Linha Produto (Sintético)</source>
        <translation>Physical Stock by Nomenclature and Product Line (Summary)</translation>
    </message>
    <message>
        <source>Estoque Físico por Produto e Data de Produção (Sintético)</source>
        <translation>Physical Stock by Product and Production Date (Summary)</translation>
    </message>
    <message>
        <source>Estoque Físico por Tipo Conservação (Sintético)</source>
        <translation>Physical Stock by Storage Type (Summary)</translation>
    </message>
    <message>
        <source>Lote Separação (Sintético)</source>
        <translation>Picking Lot (Summary)</translation>
    </message>
    <message>
        <source>EST03</source>
        <translation>EST03</translation>
    </message>
    <message>
        <source>DRAVENOR Software</source>
        <translation>DRAVENOR Software</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>(0) - Todas </source>
        <translation>(0) - All </translation>
    </message>
    <message>
        <source>Sem Pallet</source>
        <translation>No Pallet</translation>
    </message>
    <message>
        <source>Sem Câmara</source>
        <translation>No Cold Room</translation>
    </message>
    <message>
        <source>Sem Endereço</source>
        <translation>No Location</translation>
    </message>
</context>
<context>
    <name>TDataModule_Library</name>
    <message>
        <source>A senha do papel KORVA_USER não está configurada: defina EST03_ROLE_PASSWORD ou ROLE_PASSWORD no arquivo de configurações &apos;%1&apos;.</source>
        <translation>The password of the role KORVA_USER is not configured: set EST03_ROLE_PASSWORD or ROLE_PASSWORD in the settings file &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>A senha configurada do papel KORVA_USER só pode ter letras, dígitos, &apos;_&apos;, &apos;$&apos; e &apos;#&apos;.</source>
        <translation>The configured password of the role KORVA_USER may hold only letters, digits, &apos;_&apos;, &apos;$&apos; and &apos;#&apos;.</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>F_Consult_Form5</source>
        <translation>F_Consult_Form5</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show details of the selected item</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the data of the query</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the chart of the query</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>O banco de dados não conseguiu traduzir esta mensagem de erro:</source>
        <translation>The database could not translate this error message:</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search mode:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose at least one of the states, &quot;Active&quot; or &quot;Inactive&quot;.</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaMultiplaSelecao5</name>
    <message>
        <source>Selecionar &amp;Tudo</source>
        <translation>Select &amp;All</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>O relatório não foi gerado por completo e não pode ser impresso.</source>
        <translation>The report was not completely generated and cannot be printed.</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Page width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Normal size</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Imprimindo</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localizar um texto nas páginas (Ctrl+F)</source>
        <translation>Find a text in the pages (Ctrl+F)</translation>
    </message>
    <message>
        <source>&amp;Grupos</source>
        <translation>&amp;Groups</translation>
    </message>
    <message>
        <source>Mostrar ou ocultar os grupos do relatório</source>
        <translation>Show or hide the groups of the report</translation>
    </message>
    <message>
        <source>Localizar ...</source>
        <translation>Find ...</translation>
    </message>
    <message>
        <source>Localizar próxima</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>Localizar anterior</source>
        <translation>Find previous</translation>
    </message>
    <message>
        <source>Grupos do relatório</source>
        <translation>Groups of the report</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Show the report on screen</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>Expor&amp;t</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Send E-mail</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>O Arquivo informado já existe. 
Deseja sobrescrever o arquivo existente?</source>
        <translation>The file you chose already exists. 
Do you want to replace it?</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Report exported successfully</translation>
    </message>
    <message>
        <source>Exportação concluída! 
Deseja visualizar a planilha?</source>
        <translation>Export completed! 
Do you want to view the spreadsheet?</translation>
    </message>
    <message>
        <source>.:: Processo Concluído ::.</source>
        <translation>.:: Process Completed ::.</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>The file could not be created. Please check that Office or OpenOffice is installed.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>Could not write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.
Verifique se algum destes softwares estão instalado!</source>
        <translation>Could not start Microsoft Excel or OpenOffice.
Check whether one of these programs is installed!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>Caminho inválido: &quot;%1&quot;.</source>
        <translation>Invalid path: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; é uma pasta, não um arquivo.</source>
        <translation>&quot;%1&quot; is a folder, not a file.</translation>
    </message>
    <message>
        <source>A pasta &quot;%1&quot; não existe.</source>
        <translation>The folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Não foi possível criar um arquivo na pasta &quot;%1&quot;: %2</source>
        <translation>Could not create a file in the folder &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>A consulta tem mais linhas do que cabem numa planilha (%1).</source>
        <translation>The query has more rows than a worksheet holds (%1).</translation>
    </message>
    <message>
        <source>Exportando</source>
        <translation>Exporting</translation>
    </message>
    <message>
        <source>Gerando páginas: %1</source>
        <translation>Generating pages: %1</translation>
    </message>
    <message>
        <source>Imprimindo página %1 de %2</source>
        <translation>Printing page %1 of %2</translation>
    </message>
    <message>
        <source>Gravando página %1 de %2</source>
        <translation>Writing page %1 of %2</translation>
    </message>
    <message>
        <source>Gravando linha %1 de %2</source>
        <translation>Writing row %1 of %2</translation>
    </message>
    <message>
        <source>A planilha foi salva em: %1</source>
        <translation>The spreadsheet was saved in: %1</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>TF_REstoqueGeral</name>
    <message>
        <source>EST03 - Estoque Físico de Produto Acabado</source>
        <translation>EST03 - Physical Stock of Finished Product</translation>
    </message>
    <message>
        <source>&lt;Sem Câmara&gt;</source>
        <translation>&lt;No Cold Room&gt;</translation>
    </message>
    <message>
        <source> &lt;Sem Contrato&gt;</source>
        <translation> &lt;No Contract&gt;</translation>
    </message>
    <message>
        <source>por Linha de Produto</source>
        <translation>by Product Line</translation>
    </message>
    <message>
        <source>por Contrato</source>
        <translation>by Contract</translation>
    </message>
    <message>
        <source>por Data de Produção</source>
        <translation>by Production Date</translation>
    </message>
    <message>
        <source>por Data de Embalagem e Data de Produção</source>
        <translation>by Packing Date and Production Date</translation>
    </message>
    <message>
        <source>por Produto e Data de Produção</source>
        <translation>by Product and Production Date</translation>
    </message>
    <message>
        <source>por Câmara</source>
        <translation>by Cold Room</translation>
    </message>
    <message>
        <source>por Código de Rastreabilidade</source>
        <translation>by Traceability Code</translation>
    </message>
    <message>
        <source>por Produto, Data de Produção e Validade</source>
        <translation>by Product, Production Date and Expiry</translation>
    </message>
    <message>
        <source>por Produto, Data de Produção e SIF</source>
        <translation>by Product, Production Date and SIF</translation>
    </message>
    <message>
        <source>por Família e Grupo</source>
        <translation>by Family and Group</translation>
    </message>
    <message>
        <source>por Tipo Conversão</source>
        <translation>by Storage Type</translation>
    </message>
    <message>
        <source>por Classificação Abate</source>
        <translation>by Slaughter Classification</translation>
    </message>
    <message>
        <source>por Nomenclatura e Linha de Produto</source>
        <translation>by Nomenclature and Product Line</translation>
    </message>
    <message>
        <source>Não existe dados para Impressão</source>
        <translation>There is no data to print</translation>
    </message>
    <message>
        <source>por Lote Separação</source>
        <translation>by Picking Lot</translation>
    </message>
    <message>
        <source>por Camara e Endereço</source>
        <translation>by Cold Room and Location</translation>
    </message>
    <message>
        <source>Atenção! Para os parâmetros informados não existe dados para ser impresso!</source>
        <translation>Attention! There is nothing to print for the filters chosen.</translation>
    </message>
    <message>
        <source>por Almoxarifado</source>
        <translation>by Warehouse</translation>
    </message>
    <message>
        <source>Período de Produção inválido!</source>
        <translation>Invalid production period!</translation>
    </message>
    <message>
        <source>Período de Embalagem inválido!</source>
        <translation>Invalid packing period!</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar a quantidade de Dias Estoque Inicial. Por favor verifique.</source>
        <translation>ATTENTION! Please enter the lowest number of days in stock.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar a quantidade de Dias Estoque Final. Por favor verifique.</source>
        <translation>ATTENTION! Please enter the highest number of days in stock.</translation>
    </message>
    <message>
        <source>ATENÇÃO! A quantidade de Dias Estoque Final não pode ser menor que a quantidade de Dias Estoque Inicial. Por favor verifique.</source>
        <translation>ATTENTION! The highest number of days in stock cannot be lower than the lowest. Please check.</translation>
    </message>
    <message>
        <source>Campo Inválido: </source>
        <translation>Invalid field: </translation>
    </message>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA!  Não é possivel utilizar a opção de Filtro por Data Base existem etiquetas expedidas ou canceladas sem registro no campo data movimentação saída</source>
        <translation>OPERATION NOT ALLOWED!  The Base Date filter cannot be used: some shipped or cancelled labels have no exit movement date</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar o Mix de Produto. Por favor verifique.</source>
        <translation>ATTENTION! Please enter the Product Mix.</translation>
    </message>
    <message>
        <source>ATENÇÃO! A quebra por Classificação Abate só é possível para produtos do tipo Tendal.</source>
        <translation>ATTENTION! Grouping by Slaughter Classification is only possible for Carcass products.</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Linha de Produto</source>
        <translation>Product Line</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cold Room</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contract</translation>
    </message>
    <message>
        <source>Tipo Conservação</source>
        <translation>Storage Type</translation>
    </message>
    <message>
        <source>Código Produto</source>
        <translation>Product Code</translation>
    </message>
    <message>
        <source>SIF</source>
        <translation>SIF</translation>
    </message>
    <message>
        <source>Tipo Produto</source>
        <translation>Product Type</translation>
    </message>
    <message>
        <source>a</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Dias Estoque</source>
        <translation>Days in Stock</translation>
    </message>
    <message>
        <source>à</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Espécie Movimento</source>
        <translation>Movement Type</translation>
    </message>
    <message>
        <source>Lote Abate</source>
        <translation>Slaughter Lot</translation>
    </message>
    <message>
        <source>Quebra</source>
        <translation>Grouping</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>    Mix de Produto</source>
        <translation>    Product Mix</translation>
    </message>
    <message>
        <source>Tendal</source>
        <translation>Carcass</translation>
    </message>
    <message>
        <source>Desossa</source>
        <translation>Boning</translation>
    </message>
    <message>
        <source>Miúdos</source>
        <translation>Offal</translation>
    </message>
    <message>
        <source>Sub-Produto</source>
        <translation>By-product</translation>
    </message>
    <message>
        <source>           Data Base</source>
        <translation>           Base Date</translation>
    </message>
    <message>
        <source>    Data Produção</source>
        <translation>    Production Date</translation>
    </message>
    <message>
        <source> Data Embalagem</source>
        <translation> Packing Date</translation>
    </message>
    <message>
        <source>Listar Somente Caixas em Câmaras Disponíveis para Venda</source>
        <translation>List only boxes in cold rooms available for sale</translation>
    </message>
    <message>
        <source>Produção Bloqueada</source>
        <translation>Blocked Production</translation>
    </message>
    <message>
        <source>Rua</source>
        <translation>Aisle</translation>
    </message>
    <message>
        <source>Coluna</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>Nível</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Apto</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Opção</source>
        <translation>Option</translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation>Detailed</translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Ordem Código</source>
        <translation>By Code</translation>
    </message>
    <message>
        <source>Ordem Alfabética</source>
        <translation>Alphabetical</translation>
    </message>
    <message>
        <source>Agrupar Etiquetas Endereçadas</source>
        <translation>List Located Labels Separately</translation>
    </message>
    <message>
        <source>Almoxarifado não localizado!</source>
        <translation>Warehouse not found!</translation>
    </message>
    <message>
        <source>..:: Atenção ::..</source>
        <translation>..:: Attention ::..</translation>
    </message>
    <message>
        <source>Produto não encontrado para esta linha ou não cadastrado no sistema!</source>
        <translation>Product not found in this line, or not registered!</translation>
    </message>
    <message>
        <source>Mix de Produto não encontrado ou não cadastrado no sistema!</source>
        <translation>Product Mix not found, or not registered!</translation>
    </message>
    <message>
        <source>Endereço inválido ou não cadastrado.</source>
        <translation>Location invalid or not registered.</translation>
    </message>
    <message>
        <source>Listar</source>
        <translation>List</translation>
    </message>
    <message>
        <source>Não Listar</source>
        <translation>Do not list</translation>
    </message>
    <message>
        <source>Lista somente bloqueadas</source>
        <translation>Blocked only</translation>
    </message>
    <message>
        <source>Imprimindo</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>Mix de Produto</source>
        <translation>Product Mix</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; não é um código válido.</source>
        <translation>%1: &quot;%2&quot; is not a valid code.</translation>
    </message>
    <message>
        <source>Empresa %1 não cadastrada.</source>
        <translation>Company %1 is not registered.</translation>
    </message>
    <message>
        <source>Linha de Produto %1 não cadastrada.</source>
        <translation>Product Line %1 is not registered.</translation>
    </message>
    <message>
        <source>Câmara %1 não cadastrada.</source>
        <translation>Cold Room %1 is not registered.</translation>
    </message>
    <message>
        <source>Contrato %1 não cadastrado.</source>
        <translation>Contract %1 is not registered.</translation>
    </message>
    <message>
        <source>Tipo Conservação %1 não cadastrado.</source>
        <translation>Storage Type %1 is not registered.</translation>
    </message>
</context>
<context>
    <name>TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>Sa&amp;lvar</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Planilha do Excel (*.xlsx);;Todos os arquivos (*)</source>
        <translation>Excel spreadsheet (*.xlsx);;All files (*)</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>Please choose where to save the file.</translation>
    </message>
    <message>
        <source>Não há relatório para exportar.</source>
        <translation>There is no report to export.</translation>
    </message>
    <message>
        <source>Não há dados para exportar.</source>
        <translation>There is no data to export.</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>est03::forms::LookupDialog</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Lo&amp;wer case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Informe uma data válida (dd/mm/aaaa) para pesquisar a coluna &quot;%1&quot;.</source>
        <translation>Enter a valid date (dd/mm/yyyy) to search the column &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Informe um número válido para pesquisar a coluna &quot;%1&quot;.</source>
        <translation>Enter a valid number to search the column &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>est03::output::PreviewFindBar</name>
    <message>
        <source>Localizar:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>Anterior</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Ocorrência anterior (Shift+F3)</source>
        <translation>Previous match (Shift+F3)</translation>
    </message>
    <message>
        <source>Próxima</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Próxima ocorrência (F3)</source>
        <translation>Next match (F3)</translation>
    </message>
    <message>
        <source>Diferenciar maiúsculas e minúsculas</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>Fechar a busca (Esc)</source>
        <translation>Close the search (Esc)</translation>
    </message>
    <message>
        <source>Nenhuma ocorrência</source>
        <translation>No matches</translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <translation>%1 of %2</translation>
    </message>
</context>
<context>
    <name>est03::output::PreviewOutline</name>
    <message>
        <source>Grupos</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Página</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Clique num grupo para ir à página onde ele começa</source>
        <translation>Click a group to go to the page where it starts</translation>
    </message>
</context>
<context>
    <name>est03::report::PageViewer</name>
    <message>
        <source>Geração interrompida por um erro: %1</source>
        <translation>Generation stopped by an error: %1</translation>
    </message>
    <message>
        <source>O relatório não foi gerado por completo e não pode ser impresso.</source>
        <translation>The report was not completely generated and cannot be printed.</translation>
    </message>
    <message>
        <source>Gerando páginas...</source>
        <translation>Preparing pages...</translation>
    </message>
    <message>
        <source>Página %1 - %2 páginas geradas...</source>
        <translation>Page %1 - %2 pages ready...</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>est03::ui::ProgressDialog</name>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
