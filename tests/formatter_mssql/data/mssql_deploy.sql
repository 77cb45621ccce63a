-- Schema and deploy scripts the way release pipelines and DBAs write them: tables with keys,
-- defaults and checks, system-versioned tables, FILESTREAM columns, indexes of every kind,
-- ALTER TABLE steps that are safe to run twice, bulk loads, partition clean-ups and server
-- settings. Cases between lines "@@@@".
@@@@
CREATE TABLE dbo.Customer
(
    CustomerId int IDENTITY(1, 1) NOT NULL,
    Email nvarchar(320) NOT NULL,
    DisplayName nvarchar(200) NULL,
    CreatedAt datetime2(3) NOT NULL CONSTRAINT DF_Customer_CreatedAt DEFAULT (sysutcdatetime()),
    IsActive bit NOT NULL CONSTRAINT DF_Customer_IsActive DEFAULT ((1)),
    CONSTRAINT PK_Customer PRIMARY KEY CLUSTERED (CustomerId ASC) WITH (PAD_INDEX = OFF, FILLFACTOR = 90) ON [PRIMARY],
    CONSTRAINT UQ_Customer_Email UNIQUE NONCLUSTERED (Email)
) ON [PRIMARY]
@@@@
CREATE TABLE [dbo].[OrderHeader](
	[OrderId] [bigint] IDENTITY(1,1) NOT NULL,
	[CustomerId] [int] NOT NULL,
	[OrderDate] [date] NOT NULL,
	[Status] [tinyint] NOT NULL CONSTRAINT [DF_OrderHeader_Status] DEFAULT ((0)),
	[Total] [decimal](18, 2) NOT NULL,
	[Notes] [nvarchar](max) NULL,
 CONSTRAINT [PK_OrderHeader] PRIMARY KEY CLUSTERED
(
	[OrderId] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]
@@@@
ALTER TABLE [dbo].[OrderHeader]  WITH CHECK ADD  CONSTRAINT [FK_OrderHeader_Customer] FOREIGN KEY([CustomerId])
REFERENCES [dbo].[Customer] ([CustomerId])
@@@@
ALTER TABLE [dbo].[OrderHeader] CHECK CONSTRAINT [FK_OrderHeader_Customer]
@@@@
ALTER TABLE [dbo].[OrderHeader] WITH CHECK CHECK CONSTRAINT [FK_OrderHeader_Customer]
@@@@
ALTER TABLE dbo.OrderHeader WITH NOCHECK ADD CONSTRAINT CK_OrderHeader_Total CHECK (Total >= 0)
@@@@
ALTER TABLE dbo.OrderHeader NOCHECK CONSTRAINT ALL
@@@@
CREATE TABLE dbo.OrderLine
(
    OrderId bigint NOT NULL REFERENCES dbo.OrderHeader (OrderId) ON DELETE CASCADE,
    LineNo smallint NOT NULL,
    Sku varchar(40) NOT NULL,
    Qty int NOT NULL CHECK (Qty > 0),
    UnitPrice money NOT NULL,
    LineTotal AS (Qty * UnitPrice) PERSISTED,
    PRIMARY KEY (OrderId, LineNo)
)
@@@@
CREATE TABLE dbo.Product
(
    ProductId int NOT NULL PRIMARY KEY NONCLUSTERED,
    Name nvarchar(100) NOT NULL,
    ValidFrom datetime2 GENERATED ALWAYS AS ROW START HIDDEN NOT NULL,
    ValidTo datetime2 GENERATED ALWAYS AS ROW END HIDDEN NOT NULL,
    PERIOD FOR SYSTEM_TIME (ValidFrom, ValidTo)
)
WITH (SYSTEM_VERSIONING = ON (HISTORY_TABLE = dbo.ProductHistory))
@@@@
ALTER TABLE dbo.Supplier ADD
    ValidFrom datetime2 GENERATED ALWAYS AS ROW START HIDDEN NOT NULL CONSTRAINT DF_Supplier_ValidFrom DEFAULT sysutcdatetime(),
    ValidTo datetime2 GENERATED ALWAYS AS ROW END HIDDEN NOT NULL CONSTRAINT DF_Supplier_ValidTo DEFAULT CONVERT(datetime2, '9999-12-31 23:59:59.9999999'),
    PERIOD FOR SYSTEM_TIME (ValidFrom, ValidTo);
@@@@
ALTER TABLE dbo.Supplier SET (SYSTEM_VERSIONING = ON (HISTORY_TABLE = dbo.SupplierHistory, DATA_CONSISTENCY_CHECK = ON));
@@@@
ALTER TABLE dbo.Supplier SET (SYSTEM_VERSIONING = OFF);
ALTER TABLE dbo.Supplier DROP PERIOD FOR SYSTEM_TIME;
@@@@
ALTER TABLE dbo.Supplier ADD PERIOD FOR SYSTEM_TIME (ValidFrom, ValidTo)
@@@@
ALTER TABLE dbo.Customer DROP COLUMN IF EXISTS LegacyCode, LegacyFlag;
ALTER TABLE dbo.Customer DROP CONSTRAINT IF EXISTS DF_Customer_LegacyFlag;
@@@@
ALTER TABLE dbo.Customer DROP CONSTRAINT DF_Customer_IsActive
@@@@
ALTER TABLE dbo.Customer ADD CONSTRAINT DF_Customer_IsActive DEFAULT ((1)) FOR IsActive
@@@@
ALTER TABLE dbo.Customer ALTER COLUMN DisplayName nvarchar(300) COLLATE Latin1_General_CI_AS NULL
@@@@
ALTER TABLE dbo.Customer SET (LOCK_ESCALATION = AUTO)
@@@@
DECLARE @batch TABLE (Id int NOT NULL PRIMARY KEY, Name sysname NOT NULL INDEX ix_name, INDEX ix_name_id NONCLUSTERED (Name, Id DESC));
@@@@
CREATE TABLE dbo.SessionCache
(
    SessionId uniqueidentifier NOT NULL PRIMARY KEY NONCLUSTERED,
    Payload varbinary(4000) NULL,
    ExpiresAt datetime2 NOT NULL,
    INDEX ix_SessionCache_Hash HASH (SessionId) WITH (BUCKET_COUNT = 1048576),
    INDEX ix_SessionCache_Expires NONCLUSTERED (ExpiresAt) INCLUDE (Payload)
)
WITH (MEMORY_OPTIMIZED = ON, DURABILITY = SCHEMA_ONLY)
@@@@
CREATE TABLE dbo.EventArchive (EventId bigint NOT NULL, Payload nvarchar(max) NULL, INDEX cci_EventArchive CLUSTERED COLUMNSTORE)
@@@@
CREATE TABLE dbo.Document
(
    DocumentId uniqueidentifier ROWGUIDCOL NOT NULL UNIQUE DEFAULT newsequentialid(),
    FileName nvarchar(260) NOT NULL,
    Content varbinary(max) FILESTREAM NULL
)
ON [PRIMARY] FILESTREAM_ON DocumentFiles
@@@@
CREATE TABLE dbo.Attachment
(
    AttachmentId uniqueidentifier ROWGUIDCOL NOT NULL DEFAULT newid() PRIMARY KEY,
    Body varbinary(max) FILESTREAM
)
TEXTIMAGE_ON [PRIMARY] FILESTREAM_ON [FileStreamGroup1]
@@@@
CREATE NONCLUSTERED INDEX IX_OrderHeader_Customer ON dbo.OrderHeader (CustomerId, OrderDate DESC) INCLUDE (Total, Status)
WITH (ONLINE = ON, SORT_IN_TEMPDB = ON, DATA_COMPRESSION = PAGE) ON [INDEXES]
@@@@
CREATE UNIQUE NONCLUSTERED INDEX UX_Customer_Email_Active ON dbo.Customer (Email) WHERE IsActive = 1 WITH (DROP_EXISTING = ON)
@@@@
CREATE CLUSTERED INDEX CIX_Sales ON dbo.Sales (SaleDate) WITH (FILLFACTOR = 100) ON ps_SalesByMonth (SaleDate)
@@@@
CREATE CLUSTERED COLUMNSTORE INDEX CCI_SalesArchive ON dbo.SalesArchive WITH (DROP_EXISTING = OFF, MAXDOP = 4) ON ps_SalesByMonth (SaleDate)
@@@@
CREATE NONCLUSTERED COLUMNSTORE INDEX NCCI_OrderLine ON dbo.OrderLine (OrderId, Sku, Qty, UnitPrice) WHERE Qty > 0
@@@@
CREATE COLUMNSTORE INDEX csi_fact ON dbo.FactSales (DateKey, ProductKey, Amount)
@@@@
CREATE VIEW dbo.vActiveCustomer
WITH SCHEMABINDING
AS
SELECT c.CustomerId, c.Email, c.DisplayName
FROM dbo.Customer AS c
WHERE c.IsActive = 1
WITH CHECK OPTION
@@@@
ALTER TABLE dbo.Sales SWITCH PARTITION 3 TO dbo.SalesArchive PARTITION 3;
ALTER TABLE dbo.SalesStaging SWITCH TO dbo.Sales PARTITION @partition;
ALTER TABLE dbo.SalesArchive REBUILD PARTITION = ALL WITH (DATA_COMPRESSION = PAGE, ONLINE = ON);
@@@@
ALTER TABLE dbo.SalesArchive REBUILD
@@@@
ALTER TABLE dbo.Customer ENABLE CHANGE_TRACKING WITH (TRACK_COLUMNS_UPDATED = ON);
ALTER TABLE dbo.Document ALTER COLUMN DocumentId ADD ROWGUIDCOL;
ALTER TABLE dbo.Customer DISABLE CHANGE_TRACKING;
@@@@
CREATE TABLE dbo.Contact
(
    ContactId int IDENTITY(1, 1) NOT NULL PRIMARY KEY,
    Email nvarchar(320) MASKED WITH (FUNCTION = 'email()') NULL,
    Phone varchar(20) MASKED WITH (FUNCTION = 'partial(0, "XXX-XXX-", 4)') NULL
)
@@@@
TRUNCATE TABLE dbo.SalesStaging
@@@@
TRUNCATE TABLE dbo.SalesArchive WITH (PARTITIONS (1, 3 TO 5, 8))
@@@@
TRUNCATE TABLE #work;
@@@@
BULK INSERT dbo.SalesStaging
FROM 'D:\feeds\sales_20260101.csv'
WITH (FIRSTROW = 2, FIELDTERMINATOR = ',', ROWTERMINATOR = '0x0a', CODEPAGE = '65001', TABLOCK, MAXERRORS = 10, ERRORFILE = 'D:\feeds\errors\sales.log')
@@@@
BULK INSERT #import FROM '\\fileserver\drop\prices.txt' WITH (DATAFILETYPE = 'widechar', KEEPNULLS, ORDER (Sku ASC, ValidFrom DESC), BATCHSIZE = 50000)
@@@@
BULK INSERT Sales.dbo.Prices FROM 'prices.dat'
@@@@
EXEC sp_configure 'show advanced options', 1;
RECONFIGURE;
EXEC sp_configure 'max degree of parallelism', 4;
RECONFIGURE WITH OVERRIDE;
@@@@
IF EXISTS (SELECT 1 FROM sys.configurations WHERE name = 'clr enabled' AND value_in_use = 0)
BEGIN
    EXEC sp_configure 'clr enabled', 1
    RECONFIGURE
END
@@@@
BEGIN TRY
    BEGIN TRANSACTION;
    TRUNCATE TABLE dbo.SalesStaging;
    BULK INSERT dbo.SalesStaging FROM 'sales.csv' WITH (FIELDTERMINATOR = ';', FIRSTROW = 2);
    INSERT INTO dbo.Sales (SaleDate, Sku, Amount)
    SELECT SaleDate, Sku, Amount FROM dbo.SalesStaging;
    COMMIT TRANSACTION;
END TRY
BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;
    THROW;
END CATCH
@@@@
DISABLE TRIGGER trg_OrderHeader_Audit ON dbo.OrderHeader;
UPDATE dbo.OrderHeader SET Status = 9 WHERE OrderDate < '20200101';
ENABLE TRIGGER trg_OrderHeader_Audit ON dbo.OrderHeader;
@@@@
DISABLE TRIGGER ALL ON DATABASE
@@@@
ENABLE TRIGGER ddl_audit, ddl_block ON ALL SERVER
@@@@
ALTER TABLE dbo.OrderHeader DISABLE TRIGGER ALL
@@@@
DECLARE @ptr varbinary(16);
SELECT @ptr = TEXTPTR(Notes) FROM dbo.LegacyNote WHERE NoteId = 7;
UPDATETEXT dbo.LegacyNote.Notes @ptr 0 NULL 'Reviewed. ';
WRITETEXT dbo.LegacyNote.Notes @ptr 'Replaced text';
READTEXT dbo.LegacyNote.Notes @ptr 0 25;
@@@@
MERGE dbo.Product WITH (HOLDLOCK) AS t
USING dbo.ProductStaging AS s
ON t.ProductId = s.ProductId
WHEN MATCHED AND t.Name <> s.Name THEN UPDATE SET t.Name = s.Name
WHEN NOT MATCHED BY TARGET THEN INSERT (ProductId, Name) VALUES (s.ProductId, s.Name)
WHEN NOT MATCHED BY SOURCE THEN DELETE
OUTPUT $action, inserted.ProductId, deleted.Name INTO dbo.ProductChangeLog (ChangeKind, ProductId, OldName);
@@@@
DECLARE @who TABLE (spid int, status varchar(30), login sysname, host sysname, blk varchar(10), db sysname NULL, cmd varchar(100), request_id int);
INSERT INTO @who EXEC sp_who;
INSERT INTO #spaceused (name, rows, reserved, data, index_size, unused)
EXEC sp_spaceused 'dbo.OrderHeader';
@@@@
INSERT INTO dbo.AuditLog (EventTime, EventText)
OUTPUT inserted.AuditLogId INTO @ids (AuditLogId)
VALUES (sysutcdatetime(), N'deploy started');
@@@@
CREATE SEQUENCE dbo.InvoiceNumber AS bigint START WITH 100000 INCREMENT BY 1 NO CYCLE CACHE 50;
ALTER TABLE dbo.Invoice ADD CONSTRAINT DF_Invoice_Number DEFAULT (NEXT VALUE FOR dbo.InvoiceNumber) FOR InvoiceNumber;
@@@@
IF COL_LENGTH('dbo.Customer', 'Segment') IS NULL
    ALTER TABLE dbo.Customer ADD Segment varchar(20) NULL CONSTRAINT CK_Customer_Segment CHECK (Segment IN ('retail', 'wholesale'));
@@@@
CREATE TABLE dbo.SessionCache
(
    SessionId uniqueidentifier NOT NULL PRIMARY KEY NONCLUSTERED HASH WITH (BUCKET_COUNT = 1048576),
    UserId int NOT NULL,
    Payload varbinary(8000) NULL,
    ExpiresAt datetime2(0) NOT NULL,
    INDEX IX_SessionCache_UserId HASH (UserId) WITH (BUCKET_COUNT = 65536)
) WITH (MEMORY_OPTIMIZED = ON, DURABILITY = SCHEMA_ONLY);
@@@@
CREATE TABLE [dbo].[RateCard](
	[RateCardId] [int] NOT NULL,
	[Region] [char](2) NOT NULL,
	[ValidFrom] [date] NOT NULL,
 CONSTRAINT [PK_RateCard] PRIMARY KEY NONCLUSTERED HASH
(
	[RateCardId]
)WITH ( BUCKET_COUNT = 4096)
)WITH ( MEMORY_OPTIMIZED = ON , DURABILITY = SCHEMA_AND_DATA )
@@@@
ALTER TABLE [dbo].[OrderLine] ADD  CONSTRAINT [PK_OrderLine] PRIMARY KEY CLUSTERED
(
	[OrderId] ASC,
	[LineNo] ASC
)WITH (SORT_IN_TEMPDB = OFF, ONLINE = OFF, DATA_COMPRESSION = PAGE)ON [PRIMARY]
@@@@
CREATE TABLE dbo.Shipment
(
    ShipmentId int NOT NULL CONSTRAINT PK_Shipment PRIMARY KEY WITH FILLFACTOR = 85 ON [PRIMARY],
    OrderId bigint NOT NULL CONSTRAINT FK_Shipment_Order REFERENCES dbo.OrderHeader (OrderId) ON DELETE CASCADE ON UPDATE NO ACTION,
    CarrierId int NULL FOREIGN KEY REFERENCES dbo.Carrier (CarrierId) NOT FOR REPLICATION,
    TrackingCode varchar(40) COLLATE Latin1_General_BIN2 NULL UNIQUE NONCLUSTERED,
    Weight decimal(9, 3) NOT NULL CHECK (Weight > 0),
    RowGuid uniqueidentifier ROWGUIDCOL NOT NULL DEFAULT (newsequentialid()),
    IsFragile bit NOT NULL DEFAULT 0 WITH VALUES
)
@@@@
ALTER TABLE dbo.Shipment NOCHECK CONSTRAINT FK_Shipment_Order, CK_Shipment_Weight
@@@@
ALTER TABLE dbo.Shipment WITH NOCHECK ADD CONSTRAINT DF_Shipment_Weight DEFAULT 0 FOR Weight
@@@@
CREATE UNIQUE NONCLUSTERED INDEX UX_Document_Path ON dbo.Document (FolderId ASC, FileName ASC)
INCLUDE (SizeBytes) WHERE IsDeleted = 0
WITH (PAD_INDEX = OFF, FILLFACTOR = 90, ONLINE = ON) ON ps_DocumentByYear (CreatedYear) FILESTREAM_ON fs_Documents
@@@@
CREATE CLUSTERED INDEX CIX_Document ON dbo.Document (DocumentId) ON [DATA] FILESTREAM_ON DEFAULT
@@@@
CREATE OR ALTER VIEW dbo.vActiveCustomer (CustomerId, Email)
WITH SCHEMABINDING, VIEW_METADATA
AS
SELECT c.CustomerId, c.Email FROM dbo.Customer AS c WHERE c.IsActive = 1
WITH CHECK OPTION
@@@@
INSERT OPENQUERY(LINKED_ERP, 'SELECT order_no, status FROM erp.order_status') (order_no, status)
SELECT OrderId, Status FROM dbo.OrderHeader WHERE Status = 9
@@@@
INSERT INTO OPENQUERY(LINKED_ERP, 'SELECT order_no, status FROM erp.order_status')
VALUES (1001, 'shipped')
@@@@
BULK INSERT dbo.RateCardStage
FROM '\\fileserver\drop\ratecard_2024.csv'
WITH (FIRSTROW = 2, FIELDTERMINATOR = ';', ROWTERMINATOR = '0x0a', CODEPAGE = '65001', ORDER (RateCardId ASC, Region DESC), TABLOCK, KEEPNULLS)
@@@@
TRUNCATE TABLE dbo.RateCardStage;
BULK INSERT #import FROM 'C:\import\rates.txt';
@@@@
UPDATETEXT dbo.LegacyNote.Notes @ptr NULL NULL dbo.LegacyNoteArchive.Notes @srcptr
@@@@
UPDATE o SET o.Status = 4, o.ShippedAt = s.ShippedAt
OUTPUT inserted.OrderId, deleted.Status INTO #changed (OrderId, OldStatus)
FROM dbo.OrderHeader AS o INNER JOIN dbo.Shipment AS s ON s.OrderId = o.OrderId
WHERE o.Status < 4
@@@@
DELETE TOP (5000) FROM dbo.AuditLog WITH (ROWLOCK) WHERE EventTime < DATEADD(day, -90, sysutcdatetime()) OPTION (MAXDOP 1)
@@@@
WITH stale AS (SELECT SessionId FROM dbo.SessionCache WHERE ExpiresAt < sysutcdatetime())
DELETE sc FROM dbo.SessionCache AS sc JOIN stale ON stale.SessionId = sc.SessionId
@@@@
ALTER TABLE [dbo].[Shipment]  WITH NOCHECK ADD  CONSTRAINT [CK_Shipment_Weight] CHECK NOT FOR REPLICATION (([Weight]>(0)))
@@@@
ALTER TABLE [dbo].[SalesArchive] ADD  CONSTRAINT [PK_SalesArchive] PRIMARY KEY CLUSTERED
(
	[SaleDate] ASC,
	[SaleId] ASC
)WITH (PAD_INDEX = OFF, DATA_COMPRESSION = PAGE ON PARTITIONS (1 TO 12)) ON [ps_SalesByMonth]([SaleDate])
@@@@
ALTER TABLE dbo.Contact ALTER COLUMN Phone ADD MASKED WITH (FUNCTION = 'partial(0, "XXX-XXX-", 4)');
ALTER TABLE dbo.Contact ALTER COLUMN Email DROP MASKED;
@@@@
;WITH dupes AS (SELECT Email, ROW_NUMBER() OVER (PARTITION BY Email ORDER BY CreatedAt DESC) AS rn FROM dbo.Customer)
DELETE FROM dupes WHERE rn > 1
@@@@
UPDATE c SET c.IsActive = 0
FROM dbo.Customer AS c
WHERE (c.CustomerId, c.Email) IN (SELECT r.CustomerId, r.Email FROM staging.RetiredCustomer AS r)
@@@@
INSERT INTO dbo.RemoteAudit (EventTime, Detail)
SELECT a.EventTime, CONVERT(nvarchar(400) NOT NULL, a.Detail)
FROM OPENDATASOURCE('SQLNCLI', 'Data Source=archive01;Integrated Security=SSPI').AuditDb.dbo.AuditLog AS a
WHERE a.EventTime >= DATEADD(day, -1, sysutcdatetime())
@@@@
DECLARE cleanup CURSOR LOCAL FAST_FORWARD FOR (SELECT name FROM sys.indexes WHERE is_disabled = 1)
@@@@
SELECT o.OrderId, x.Total
FROM dbo.OrderHeader AS o
     JOIN (WITH totals AS (SELECT OrderId, SUM(Amount) AS Total FROM dbo.OrderLine GROUP BY OrderId)
           SELECT OrderId, Total FROM totals) AS x ON x.OrderId = o.OrderId
ORDER BY x.Total DESC
@@@@
CREATE NONCLUSTERED INDEX IX_OrderHeader_Status ON dbo.OrderHeader (Status, OrderDate DESC)
INCLUDE (CustomerId) WITH (FILLFACTOR = 90, ONLINE = ON) ON [PRIMARY]
@@@@
-- The reporting role's permissions, set again on every deploy.
REVOKE CREATE TABLE, CREATE VIEW FROM ReportingRole;
DENY CREATE PROCEDURE TO ReportingRole;
DENY EXECUTE ON SCHEMA::etl TO ReportingRole;
DENY BACKUP DATABASE, BACKUP LOG TO ReportingRole
GRANT EXECUTE ON SCHEMA::reporting TO ReportingRole
GO
@@@@
DECLARE @payload xml = N'<Order xmlns="urn:acme:orders"><Line><Sku>A-1</Sku><Qty>2</Qty></Line></Order>';

WITH XMLNAMESPACES ('urn:acme:orders' AS o)
INSERT INTO staging.OrderLine (Sku, Qty)
SELECT l.value('(o:Sku)[1]', 'nvarchar(40)'),
       l.value('(o:Qty)[1]', 'int')
FROM @payload.nodes('/o:Order/o:Line') AS t(l);

WITH XMLNAMESPACES (DEFAULT 'urn:acme:orders')
UPDATE staging.OrderLine SET Qty = 0 WHERE Sku IN (SELECT Sku FROM staging.Blocked);
SELECT COUNT(*) FROM staging.OrderLine;
GO
